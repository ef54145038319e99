#pragma once

#include "engine/commands/command.h"

#include <string_view>

/// Takes the extra rewards that the running competition's reached thresholds release.
namespace city::clans_competitions::clans_competitions_command_take_extra_rewards_for_competition {

vorn_scriptable_command create(std::string_view cn_number);
void init();

} // namespace city::clans_competitions::clans_competitions_command_take_extra_rewards_for_competition
