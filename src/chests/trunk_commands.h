#pragma once

#include "engine/commands/command.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace city {
class scriptable_commands;
} // namespace city

/// The chest commands. Positions are counted from 1 here and go out counted from 0 as "index".
namespace city::chests::trunk_commands {

constexpr std::string_view start_name = "chest_with_surprise_start";
constexpr std::string_view drop_name = "chest_with_surprise_drop";
constexpr std::string_view open_name = "chest_with_surprise_open";
constexpr std::string_view force_open_name = "chest_with_surprise_force_open";
constexpr std::string_view give_reward_name = "chest_with_surprise_give_reward";
constexpr std::string_view buy_name = "chest_with_surprise_buy";
constexpr std::string_view give_opened_chests_name = "chest_with_surprise_give_opened_chests";

vorn_scriptable_command create_start_cmd(std::int64_t version);
vorn_scriptable_command create_drop_cmd(std::string_view action);
vorn_scriptable_command create_open_cmd(std::int64_t position, std::string_view chest_name);
vorn_scriptable_command create_force_open_cmd(std::int64_t position, std::string_view chest_name);
vorn_scriptable_command create_give_reward_cmd(std::int64_t position, std::string_view chest_name);
vorn_scriptable_command create_buy_cmd(std::string_view chest_name);
vorn_scriptable_command create_give_opened_chests_cmd();

// Each checks its arguments first: a missing one is logged and gets the error callback, and nothing is sent.

void send_create_command(std::optional<std::int64_t> version, callback on_complete = {}, callback on_error = {});
void send_drop_command(std::string_view action, callback on_complete = {}, callback on_error = {});
void send_open_command(std::optional<std::int64_t> position, std::string_view chest_name, callback on_complete = {},
    callback on_error = {});
void send_force_open_command(std::optional<std::int64_t> position, std::string_view chest_name,
    callback on_complete = {}, callback on_error = {});
void send_give_reward_command(std::optional<std::int64_t> position, std::string_view chest_name,
    callback on_complete = {}, callback on_error = {});
void send_buy_command(std::string_view chest_name, callback on_complete = {}, callback on_error = {});
void send_give_opened_chests(callback on_complete = {}, callback on_error = {});

/// Registers the seven commands' local processing, none of them on a friend's field.
void register_trunk_commands(scriptable_commands& commands);

} // namespace city::chests::trunk_commands
