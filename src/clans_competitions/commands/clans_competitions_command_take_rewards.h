#pragma once

#include "engine/commands/command.h"

#include <string_view>

/// Takes the place rewards of calculated competitions; the server answers with a reward message.
namespace city::clans_competitions::clans_competitions_command_take_rewards {

vorn_scriptable_command create(std::string_view cn_numbers_string);
void init();

} // namespace city::clans_competitions::clans_competitions_command_take_rewards
