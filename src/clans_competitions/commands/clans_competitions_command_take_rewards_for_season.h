#pragma once

#include "engine/commands/command.h"

#include <string_view>

/// Takes season rewards, which the player receives at once.
namespace city::clans_competitions::clans_competitions_command_take_rewards_for_season {

vorn_scriptable_command create(
    std::string_view cn_season_number, std::string_view reward_indexes_string, std::string_view neighborhood_id);
void init();

} // namespace city::clans_competitions::clans_competitions_command_take_rewards_for_season
