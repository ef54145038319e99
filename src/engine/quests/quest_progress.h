#pragma once

#include "engine/model/state_node.h"
#include "engine/quests/quest.h"

#include <functional>
#include <string_view>

/// A quest's progress in and out of the game state (docs/data.md).
namespace city {

void reset_progress(vorn_quest& quest);
/// What the node leaves out stays as it is.
void parse_progress(vorn_quest& quest, const state_node& node);
state_node save_progress(const vorn_quest& quest);

/// Sets the goal's progress, within its count. True when that reaches the goal.
bool set_goal_progress(const vorn_quest& quest, vorn_quest_goal& goal, amount progress);

/// Hands `parse` each child of the country's `section`, with the id that names it. False is logged as an unknown id.
void for_each_listed(const state_node& state, std::string_view section,
    const std::function<bool(vorn_quest_id id, const state_node& node)>& parse);

} // namespace city
