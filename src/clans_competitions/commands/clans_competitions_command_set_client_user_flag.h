#pragma once

#include "engine/commands/command.h"

#include <string_view>

/// Sets one of the player's client flags in the own clan.
namespace city::clans_competitions::clans_competitions_command_set_client_user_flag {

vorn_scriptable_command create(
    std::string_view flag_neighborhood_id, std::string_view flag_name, std::string_view flag_value);
void init();

} // namespace city::clans_competitions::clans_competitions_command_set_client_user_flag
