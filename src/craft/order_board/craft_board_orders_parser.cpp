/*
 * Turns the board's node into orders keyed by cell and turns the orders back into the same JSON
 * array, so both directions rely on an element's position being its cell. Reading takes the node's
 * text for the orders and its flag for how they are to be applied. Writing fills the cells that
 * hold no order with stubs.
 */
#include "craft/order_board/craft_board_orders_parser.h"

#include "engine/log.h"
#include "engine/model/state_node.h"
#include "support/containers.h"

namespace city::craft::craft_board_orders_parser {
namespace {

json_value to_json(const board_order& order)
{
    json_value element;
    element.set_present("v", order.v);
    if (!order.state.empty())
        element.set("state", order.state);
    if (order.slots.source())
        element.set("slots", order.slots.source());
    if (order.rewards.source())
        element.set("rewards", order.rewards.source());
    element.set_present("mark", order.mark);
    if (order.tutorial)
        element.set("permanent", true);
    element.set_present("name", order.name);
    return element.set("cooldown_time", to_seconds(order.cooldown_time));
}

} // namespace

std::optional<board_update> parse_orders_data(const state_node& state)
{
    const state_node* node = state.find_in_country("craft_orders_board");
    if (!node)
        return std::nullopt;

    // A missing node gives nothing, but text that cannot be parsed still gives an update, so the
    // caller keeps the node's flag either way.
    const json_value content = json_value::parse(node->text()).value_or(json_value());
    if (!content.view().is_array() && !node->text().empty())
        warnlog("[craft] [craft_board_orders_parser] the board's text is no JSON array");

    board_update update{.full_update = node->get_flag("full_update")};
    // The key is the count before insertion, so the first element becomes cell 0 and the third
    // cell 2.
    for (const json_view raw_order : content.view().elements())
        update.orders.emplace(count_of(update.orders), raw_order);
    return update;
}

std::optional<std::string> convert_data_to_json(const board_orders& orders)
{
    if (orders.empty())
        return std::nullopt;

    // A cell is its position in the array, so a gap must not let the orders behind it move up.
    json_value elements = json_value::array();
    // The loop ends at the highest key, not at the number of orders: orders in cells 0 and 2 give
    // three elements, with a stub at 1.
    for (int cell = 0; cell <= orders.rbegin()->first; ++cell) {
        const board_order* order = find_in(orders, cell);
        elements.push(to_json(order ? *order : create_stub_order()));
    }
    return elements.dump();
}

} // namespace city::craft::craft_board_orders_parser
