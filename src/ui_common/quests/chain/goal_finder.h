#pragma once

#include "engine/quests/goals_controller.h"
#include "engine/ui/window.h"

namespace city::chain_quest {

/// The Find button: leads the player to where the goal can be done. `refresh` is for the roads that leave the quest's
/// window open behind the shop.
void on_find_action(goals_controller& controller, int index, const window& quest_window, callback refresh);

} // namespace city::chain_quest
