#include "military/orders/commands/order_command_checks.h"

#include "engine/commands/command.h"
#include "engine/military/military_board.h"
#include "support/error.h"

namespace city::military {
namespace {

std::string number_or_nil(std::optional<double> number)
{
    return number ? to_text(*number) : "nil";
}

} // namespace

military_order& require_filled_order(const command_params& params)
{
    const std::string command = params.text("command");
    const auto index = to_number(params.text("order_index"));
    if (!index || *index < 0)
        fail("{}: Invalid order index: {}", command, number_or_nil(index));
    if (!military_board())
        fail("{}: Invalid military_board", command);
    military_order* order = find_military_order(to_whole(*index));
    if (!order)
        fail("{}: error on getting board_order", command);
    if (order->is_empty)
        fail("{}: the order is_empty for index= {}", command, to_text(*index));
    if (order->slots.empty())
        fail("{}: slots_count == 0 for the order index= {}", command, to_text(*index));
    return *order;
}

void require_orders_request(const command_params& params)
{
    for (const std::string_view name : {"only_head", "military_orders"})
        if (const auto value = to_number(params.text(name)); value != 1)
            fail("{}: Invalid parameter: {}= {}", params.text("command"), name, number_or_nil(value));
}

} // namespace city::military
