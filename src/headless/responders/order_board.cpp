/*
 * Answers craft_board_get_orders from the board that the server holds. The responder reads the
 * held node, goes through its elements cell by cell and sends a JSON array of the same length back
 * under country: an empty object where the order is still active, a new order elsewhere. Nothing
 * is kept here between calls, as each new version is counted on from the held one.
 */
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"

namespace city::headless {
namespace {

constexpr std::string_view board_node = "craft_orders_board";
constexpr std::array wanted_goods = {"craft_timber", "craft_nails", "craft_iron", "craft_planks"};

json_value item(std::string_view type_name, amount quantity)
{
    const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(type_name);
    // A type name that the object factory does not know gives item_id 0.
    return json_value().set("item_id", info ? info->type_id : 0).set("quantity", quantity);
}

/// After a deletion the new order comes at once, and waits out the cooldown itself.
json_value next_order(json_view used_up, std::size_t cell)
{
    // A negative version counts as 0, so a new order's version is at least 1.
    const int version = std::max(used_up["v"].small(), 0) + 1;
    // The cell shifts the choice, so neighbours of equal version ask for different goods. Version
    // 5 in cell 2 gives 7 % 4 = 3: five craft_planks, for 450 coins and 20 exp.
    const int variant = static_cast<int>((version + cell) % wanted_goods.size());
    const int quantity = 2 + variant;
    return json_value()
        .set("v", version)
        .set("state", "active")
        .set("name", variant)
        .set("slots", json_value().push(item(wanted_goods[variant], quantity)))
        .set("rewards", json_value().push(item("coins", 90 * quantity)).push(item("exp", 4 * quantity)))
        .set("cooldown_time", used_up["state"].text() == "canceled" ? used_up["cooldown_time"].number() : 0);
}

state_node refill_board(fake_server& server)
{
    const state_node held = server.held_country_node(board_node);
    const json_value orders = json_value::parse(held.text()).value_or(json_value());

    // An element without a version leaves its cell alone.
    json_value answer = json_value::array();
    std::size_t cell = 0;
    for (const json_view order : orders.view().elements()) {
        answer.push(order["state"].text() == "active" ? json_value::object() : next_order(order, cell));
        ++cell;
    }
    state_node response("state");
    response.child("country").child(board_node).set_text(answer.dump());
    return response;
}

} // namespace

void add_order_board_responders(fake_server& server)
{
    server.add_responder(
        "craft_board_get_orders", [&server](const wire_command&) { return refill_board(server); }, true);
}

} // namespace city::headless
