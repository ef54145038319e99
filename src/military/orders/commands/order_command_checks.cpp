/*
 * Reads the order index, finds the order it names, and refuses through fail when the order or the
 * request flags don't fit the command. The key kind registered here bounds the index by the
 * board's count, and require_filled_order relies on that when it uses the board and the order
 * directly.
 */
#include "military/orders/commands/order_command_checks.h"

#include "engine/commands/command.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/military/military_board.h"
#include "support/error.h"

namespace city::military {
namespace {

/// The parameter as it came, when it is a number.
std::string number_or_nil(const command_params& params, std::string_view name)
{
    const std::string value = params.text(name);
    return to_number(value) ? value : "nil";
}

} // namespace

std::int64_t require_order_index(const command_params& params)
{
    const std::optional<std::int64_t> index = params.find_integer("order_index");
    // A missing index and a negative one are refused alike; the upper bound is left to the key
    // kind.
    if (!index || *index < 0)
        fail("{}: Invalid order index: {}", params.text("command"), number_or_nil(params, "order_index"));
    return *index;
}

void add_order_key_kind(command_processor& commands)
{
    // The callback reads the count when a command is checked, so the board needn't exist at
    // registration.
    commands.add_key_kind(order_kind, index_kind("an order of the military board", [](const command_params& params) {
        if (!military_board())
            fail("{}: Invalid military_board", params.text("command"));
        return static_cast<std::size_t>(military_board()->count());
    }));
}

military_order& require_filled_order(const command_params& params)
{
    const std::string command = params.text("command");
    const std::int64_t index = require_order_index(params);
    // The order's key has named an order of the board.
    military_order* order = military_board()->write_board_order(index);
    if (order->is_empty)
        fail("{}: the order is_empty for index= {}", command, index);
    if (order->slots.empty())
        fail("{}: slots_count == 0 for the order index= {}", command, index);
    return *order;
}

void require_not_deleted(const command_params& params, const military_order& order)
{
    // An undefined time marks an order that hasn't been deleted; cancelling sets the time.
    if (order.is_undef_time())
        return;
    // A time of 1 is still the cooldown; from 0 down the order is refused as waiting for the next
    // one.
    if (order.time() > 0)
        fail("{}: the order is in cooldown for index= {}", params.text("command"), params.text("order_index"));
    fail("{}: the order waits for its next order for index= {}", params.text("command"), params.text("order_index"));
}

bool is_in_cooldown(const military_order& order, std::optional<millis> at)
{
    // Zero still counts here, so a skip is accepted at exactly 0 and no longer at -1.
    return !order.is_undef_time() && order.time(at) >= 0;
}

void require_orders_request(const command_params& params)
{
    // A missing flag doesn't equal 1 either, so it is refused just like a 0.
    for (const std::string_view name : {"only_head", "military_orders"})
        if (params.find_integer(name) != 1)
            fail("{}: Invalid parameter: {}= {}", params.text("command"), name, number_or_nil(params, name));
}

} // namespace city::military
