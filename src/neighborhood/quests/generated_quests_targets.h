#pragma once

#include "neighborhood/quests/generated_quest.h"

#include <string_view>

/// Where a clan quest goal can be done: the camera goes to the best object on the field, or the storage or the shop
/// opens at it, after a journey to the goal's location when it lies elsewhere.
namespace city::neighborhood::generated_quests_targets {

/// Nothing for no goal.
void show_goal_target(const generated_quest_goal* goal);

/// The kind of target that a goal's action makes; the names are those of the goal's classes of target.
std::string_view target_class_name(const generated_quest_goal& goal);

} // namespace city::neighborhood::generated_quests_targets
