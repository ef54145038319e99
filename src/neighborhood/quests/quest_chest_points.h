#pragma once

#include "neighborhood/records/order_slot.h"

/// What a clan quest's completion asks of the chest bank.
namespace city::neighborhood::quest_chest_points {

/// False while the chest bank is not part of the game.
bool has_chest_bank();
/// The chest points that the quest's rewards earn.
amount get_quest_chest_bank_exp(const std::vector<order_reward>* rewards);
void increment_chest_points(double delta);

} // namespace city::neighborhood::quest_chest_points
