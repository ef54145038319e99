#pragma once

#include "core/sell_barn.h"

#include <cstdint>
#include <string_view>

/// The senders of the board's commands. Pairs and slots go out counted from 0. What a command that ends an order sets
/// going once the server has accepted it belongs to the command, whoever sends it (`room_board_commands_init`).
namespace city::new_year::new_year2019_commands {

/// Nothing goes out without a name.
void send_room_board_generate_order(
    std::string_view name, callback complete_callback = {}, callback error_callback = {});
void send_room_board_expire_order(std::string_view name, callback complete_callback = {}, callback error_callback = {});
void send_room_board_apply_item_to_slot(std::string_view name, std::int64_t pair, std::int64_t slot,
    std::string_view item, amount quantity, callback complete_callback = {}, callback error_callback = {});
void send_room_board_buy_slot(std::string_view name, std::int64_t pair, std::int64_t slot, std::string_view item,
    amount quantity, callback complete_callback = {}, callback error_callback = {});
void send_room_board_complete_order(
    std::string_view name, callback complete_callback = {}, callback error_callback = {});
void send_room_board_buy_completion(
    std::string_view name, amount gold, callback complete_callback = {}, callback error_callback = {});

/// The storage sale that the warehouse pages use.
using city::send_sell_barn_command;

} // namespace city::new_year::new_year2019_commands
