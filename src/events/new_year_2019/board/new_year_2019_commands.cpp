#include "events/new_year_2019/board/new_year_2019_commands.h"

#include "engine/log.h"
#include "engine/quests/quests_processor.h"
#include "events/new_year_2019/board/room_board_commands.h"

namespace city::new_year::new_year2019_commands {
namespace {

constexpr std::string_view prefix = "[new_year_2019] [new_year_2019_commands] ";

/// What the server's acceptance of a command that ended an order sets going, ahead of the caller's own callback.
callback ask_next_order(std::string_view name, callback complete_callback)
{
    return [name = std::string(name), complete_callback = std::move(complete_callback)] {
        send_room_board_generate_order(name);
        if (complete_callback)
            complete_callback();
    };
}

callback fire_complete_order(std::string_view name)
{
    return [event = fmt::format("{}:complete_order", name)] { quests_processor().fire_event(event, 1); };
}

void schedule_order_end(
    vorn_scriptable_command command, std::string_view name, callback complete_callback, callback error_callback)
{
    command.append_complete_callback(ask_next_order(name, std::move(complete_callback)));
    command.append_complete_callback(fire_complete_order(name));
    command.append_error_callback(std::move(error_callback));
    schedule(std::move(command));
}

} // namespace

void send_room_board_generate_order(std::string_view name, callback complete_callback, callback error_callback)
{
    if (name.empty())
        return errlog("{}[new_year2019_commands:room_board_generate_order_command] name is empty", prefix);
    schedule(room_board_generate_order_cmd::create(name), std::move(complete_callback), std::move(error_callback));
}

void send_room_board_expire_order(std::string_view name, callback complete_callback, callback error_callback)
{
    if (name.empty())
        return errlog("{}[new_year2019_commands:send_room_board_expire_order] name is empty", prefix);
    schedule(room_board_expire_order_cmd::create(name), ask_next_order(name, std::move(complete_callback)),
        std::move(error_callback));
}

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
    schedule_order_end(
        room_board_complete_order_cmd::create(name), name, std::move(complete_callback), std::move(error_callback));
}

void send_room_board_buy_completion(
    std::string_view name, amount gold, callback complete_callback, callback error_callback)
{
    schedule_order_end(room_board_buy_completion_cmd::create(name, gold), name, std::move(complete_callback),
        std::move(error_callback));
}

} // namespace city::new_year::new_year2019_commands
