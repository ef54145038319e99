#pragma once

#include "engine/commands/command.h"

#include <cstdint>
#include <string_view>

namespace city {
class scriptable_commands;
} // namespace city

/// The road prizes commands: the start of an edition and a roll of the dice. The board goes out counted from 0.
namespace city::chests::road_prizes_commands {

constexpr std::string_view start_name = "road_prizes_start";
constexpr std::string_view roll_dice_name = "road_prizes_roll_dice";

vorn_scriptable_command create_road_prizes_start_cmd(std::int64_t version);
vorn_scriptable_command create_road_prizes_roll_dice_cmd(std::int64_t field_number, bool free);

/// Registers both commands' local processing, neither on a friend's field.
void register_road_prizes_commands(scriptable_commands& commands);

} // namespace city::chests::road_prizes_commands
