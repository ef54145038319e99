/*
 * Turns the board's requests into commands and schedules them, each with one callback for success
 * and one for failure. The functions return at once; the outcome reaches the caller only through
 * those callbacks, which are taken by value and moved on to the scheduler.
 */
#include "events/new_year_2019/board/new_year_2019_commands.h"

#include "engine/log.h"
#include "events/new_year_2019/board/room_board_commands.h"

namespace city::new_year::new_year2019_commands {
namespace {

constexpr std::string_view prefix = "[new_year_2019] [new_year_2019_commands] ";

} // namespace

void send_room_board_generate_order(std::string_view name, callback complete_callback, callback error_callback)
{
    // An empty name is logged and nothing is scheduled. Neither callback runs then, so a caller
    // waiting for one would wait forever.
    if (name.empty())
        return errlog("{}[new_year2019_commands:room_board_generate_order_command] name is empty", prefix);
    schedule(room_board_generate_order_cmd::create(name), std::move(complete_callback), std::move(error_callback));
}

void send_room_board_expire_order(std::string_view name, callback complete_callback, callback error_callback)
{
    // As when generating an order, an empty name ends here without an answer to the caller.
    if (name.empty())
        return errlog("{}[new_year2019_commands:send_room_board_expire_order] name is empty", prefix);
    schedule(room_board_expire_order_cmd::create(name), std::move(complete_callback), std::move(error_callback));
}

// Pair and slot count from 1, as in the bubble's parameters, and are passed on unchanged.
void send_room_board_apply_item_to_slot(std::string_view name, std::int64_t pair, std::int64_t slot,
    std::string_view item, amount quantity, callback complete_callback, callback error_callback)
{
    schedule(room_board_apply_item_to_slot_cmd::create(name, pair, slot, item, quantity), std::move(complete_callback),
        std::move(error_callback));
}

void send_room_board_buy_slot(std::string_view name, std::int64_t pair, std::int64_t slot, std::string_view item,
    amount quantity, callback complete_callback, callback error_callback)
{
    schedule(room_board_buy_slot_cmd::create(name, pair, slot, item, quantity), std::move(complete_callback),
        std::move(error_callback));
}

void send_room_board_complete_order(std::string_view name, callback complete_callback, callback error_callback)
{
    schedule(room_board_complete_order_cmd::create(name), std::move(complete_callback), std::move(error_callback));
}

// The need-build window passes as gold the same cost_order that it showed and asked the player to
// accept.
void send_room_board_buy_completion(
    std::string_view name, amount gold, callback complete_callback, callback error_callback)
{
    schedule(
        room_board_buy_completion_cmd::create(name, gold), std::move(complete_callback), std::move(error_callback));
}

} // namespace city::new_year::new_year2019_commands
