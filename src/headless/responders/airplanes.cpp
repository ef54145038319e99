/*
 * Answers the "airplane_generate_order" command with the next order for a plane, built from
 * configured samples. generate_order finds the plane and the samples, next_order numbers and fills
 * the order, and the result goes back as JSON text under the response's country node. The last id
 * is read from the node the server holds, so no counter is kept here.
 */
#include "engine/craft/airplane_info.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"

namespace city::headless {
namespace {

constexpr auto node_name = "airplanes_orders";

/// What the orders are made of. Each begins one slot further down the list than the one before.
struct order_samples {
    static constexpr std::string_view section = "server_airplane_orders";

    explicit order_samples(json_view source)
        : order_type(source["order_type"].text()), flight_time(source["flight_time"].number()),
          slots(source["slots"].elements()), super_slot(source["super_slot"])
    {
    }

    std::string order_type;
    double flight_time;
    // Views into the configuration's JSON, not copies, so that JSON has to outlive them.
    std::vector<json_view> slots;
    json_view super_slot;
};

std::int64_t last_order_id(fake_server& server, std::string_view order_key)
{
    // Text that does not parse gives 0, which makes the plane's first order number 1.
    const auto orders = json_value::parse(server.held_country_node(node_name).text());
    return orders ? (*orders)[order_key]["id"].small() : 0;
}

json_value next_order(fake_server& server, const airplane_info& plane, const order_samples& samples)
{
    const std::int64_t last_id = last_order_id(server, plane.order_key);
    json_value slots = json_value::array();
    // Starts at the last id and wraps around: with 4 samples, 3 slots and last id 3 it takes
    // samples 3, 0 and 1. The list must not be empty, which generate_order checks.
    for (int i = 0; i < plane.order_slots_count; ++i)
        slots.push(samples.slots[static_cast<std::size_t>(last_id + i) % samples.slots.size()]);
    for (int i = 0; i < plane.super_slots_count; ++i)
        slots.push(samples.super_slot);

    json_value order;
    order.set("id", last_id + 1).set("as", plane.airplane_stage).set("ot", samples.order_type);
    // The scaled time is rounded to a whole number: 90 with a coefficient of 0.75 is 67.5 and
    // becomes 68.
    return order.set("ft", std::round(samples.flight_time * plane.flight_time_coeff)).set("s", std::move(slots));
}

state_node generate_order(fake_server& server, const wire_command& command)
{
    state_node response("response");
    const game_object* object = find_object(command.params.find_integer("airplane").value_or(0));
    const auto* samples = framework().object_factory().config<order_samples>();
    // Without a plane, a configuration or sample slots, the reply is a bare response with no
    // order.
    if (!object || !samples || samples->slots.empty())
        return response;

    const auto& plane = object->info().facet<airplane_info>();
    // Holds this plane's order alone under its order_key, the shape that last_order_id reads.
    const std::string orders = json_value().set(plane.order_key, next_order(server, plane, *samples)).dump();
    response.child("country").child(node_name).set_text(orders);
    return response;
}

} // namespace

void add_airplane_responders(fake_server& server)
{
    server.add_responder(
        "airplane_generate_order", [&server](const wire_command& command) { return generate_order(server, command); },
        true);
}

} // namespace city::headless
