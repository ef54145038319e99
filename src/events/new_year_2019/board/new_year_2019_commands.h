#pragma once

#include "core/sell_barn.h"

#include <cstdint>
#include <string_view>

/// The senders of the board's commands. Pairs and slots go out counted from 0. A command that ends an order asks for
/// the next one when the server has accepted it.
namespace city::new_year::new_year2019_commands {

/// Nothing goes out without a name.
void send_room_board_generate_order(
    std::string_view name, callback complete_callback = {}, callback error_callback = {});
/// Asks for the next order before `complete_callback` runs.
void send_room_board_expire_order(std::string_view name, callback complete_callback = {}, callback error_callback = {});
void send_room_board_apply_item_to_slot(std::string_view name, std::int64_t pair, std::int64_t slot,
    std::string_view item, amount quantity, callback complete_callback = {}, callback error_callback = {});
void send_room_board_buy_slot(std::string_view name, std::int64_t pair, std::int64_t slot, std::string_view item,
    amount quantity, callback complete_callback = {}, callback error_callback = {});
/// On success the next order is asked for before `complete_callback` runs, then the quest event of the completion
/// fires.
void send_room_board_complete_order(
    std::string_view name, callback complete_callback = {}, callback error_callback = {});
void send_room_board_buy_completion(
    std::string_view name, amount gold, callback complete_callback = {}, callback error_callback = {});

/// The storage sale that the warehouse pages use.
using city::send_sell_barn_command;

} // namespace city::new_year::new_year2019_commands
