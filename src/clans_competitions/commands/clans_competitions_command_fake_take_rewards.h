#pragma once

#include "engine/commands/command.h"

#include <string_view>

/// Gives the items of a reward message of the server. It is never sent.
namespace city::clans_competitions::clans_competitions_command_fake_take_rewards {

vorn_scriptable_command create(std::string_view rewards_string);
void init();

} // namespace city::clans_competitions::clans_competitions_command_fake_take_rewards
