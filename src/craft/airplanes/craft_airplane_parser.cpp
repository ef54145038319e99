/*
 * Converts the planes' orders between the JSON text of a state node and the structs that the model
 * works with. Reading goes from the node's text to a document, then to orders and their slots;
 * writing takes the same way back. Both directions use the same short keys, so a key changed in a
 * reader must change in its writer too. Unreadable text costs all the orders, a malformed entry
 * only itself.
 */
#include "craft/airplanes/craft_airplane_parser.h"

#include "engine/log.h"

namespace city::craft::craft_airplane_parser {
namespace {

constexpr std::string_view log_prefix = "[craft] [craft_airplane_parser]";
/// The plane's object holds the same time in milliseconds.
constexpr std::int64_t longest_flight = largest_quantity / ms_per_second;

// The clamp works on both signs, so that turning the seconds into milliseconds cannot pass
// `largest_quantity` either way. A missing time stays missing and does not become 0.
std::optional<std::int64_t> read_flight_time(json_view source)
{
    const auto value = source.as_integer();
    return value ? std::optional(std::clamp(*value, -longest_flight, longest_flight)) : std::nullopt;
}

// Keeps missing rewards apart from empty ones: the first are left out when written, the second
// come out as an empty object.
std::optional<item_amounts> read_rewards(json_view source)
{
    return source ? std::optional(source.amounts()) : std::nullopt;
}

airplane_slot read_slot(json_view raw_slot)
{
    return {.item_name = raw_slot["it"].as_text(),
        .required_quantity = raw_slot["q"].as_integer(),
        .current_quantity = raw_slot["aq"].as_integer(),
        .slot_type = raw_slot["t"].as_text(),
        .rewards = read_rewards(raw_slot["r"]),
        .fill_rewards = read_rewards(raw_slot["cr"])};
}

// An empty optional writes no key at all, so a field that was absent when read is absent again in
// the output.
template <class Value>
void write(json_value& record, std::string_view key, const std::optional<Value>& value)
{
    if (value)
        record.set(key, *value);
}

// Being no template, this overload wins over the one above for rewards, which have to be written
// as a nested object of quantities by type name.
void write(json_value& record, std::string_view key, const std::optional<item_amounts>& rewards)
{
    if (!rewards)
        return;
    json_value written = json_value::object();
    for (const auto& [type_name, quantity] : *rewards)
        written.set(type_name, quantity);
    record.set(key, std::move(written));
}

json_value write_slot(const airplane_slot& slot)
{
    json_value record = json_value::object();
    write(record, "it", slot.item_name);
    write(record, "q", slot.required_quantity);
    write(record, "aq", slot.current_quantity);
    write(record, "t", slot.slot_type);
    write(record, "r", slot.rewards);
    write(record, "cr", slot.fill_rewards);
    return record;
}

json_value write_order(const airplane_order& order)
{
    json_value slots = json_value::array();
    for (const airplane_slot& slot : order.slots)
        slots.push(write_slot(slot));

    // The order type is kept as text, with a flag for how it arrived: a text "3" with the flag set
    // is written as the number 3, without it as the string. If the flag is set but `to_number`
    // gives nothing, the key is left out.
    json_value record = json_value::object();
    record.set("s", std::move(slots));
    write(record, "id", order.order_id);
    write(record, "ft", order.flight_time);
    write(record, "pe", order.process_end);
    write(record, "tc", order.target_country);
    write(record, "as", order.airplane_stage);
    if (order.is_order_type_number)
        write(record, "ot", to_number(order.order_type.value_or("")));
    else
        write(record, "ot", order.order_type);
    return record;
}

} // namespace

airplane_order create_new_airplane_order(json_view raw_order, std::string_view airplane_idx)
{
    airplane_order order{.order_id = raw_order["id"].as_integer(),
        .flight_time = read_flight_time(raw_order["ft"]),
        .target_country = raw_order["tc"].as_text(),
        .order_type = raw_order["ot"].as_text(),
        .is_order_type_number = raw_order["ot"].is_number(),
        .stub = raw_order["stub"].flag()};
    // The time goes through `update_time` instead of into a field, and only when the key is there;
    // a time of 0 still counts as given.
    if (const auto time_left = read_flight_time(raw_order["pe"]))
        order.update_time(*time_left);
    // Without the key the stage keeps the default of `airplane_order`.
    if (raw_order["as"])
        order.airplane_stage = raw_order["as"].small();
    for (const json_view raw_slot : raw_order["s"].elements())
        order.slots.push_back(read_slot(raw_slot));
    order.link_to_airplane(airplane_idx);
    return order;
}

std::optional<airplane_orders> parse_orders_data(const state_node& state)
{
    const state_node* node = state.find_in_country("airplanes_orders");
    if (!node)
        return std::nullopt;

    airplane_orders orders;
    std::string problem;
    const auto document = json_value::parse(node->text(), &problem);
    // An empty text is taken as no orders and logs nothing; only text that fails to parse is worth
    // a warning.
    if (!document) {
        if (!node->text().empty())
            warnlog("{} airplanes_orders is unreadable: {}", log_prefix, problem);
        return orders;
    }
    for (const auto& [airplane_idx, raw_order] : document->view().members()) {
        if (raw_order.is_object())
            orders.emplace(airplane_idx, create_new_airplane_order(raw_order, airplane_idx));
        else
            warnlog("{} the order of \"{}\" is no object", log_prefix, airplane_idx);
    }
    return orders;
}

std::optional<std::string> convert_data_to_json(const airplane_orders& orders)
{
    // Returns before a document is made, so that no orders never come out as an empty JSON object.
    if (orders.empty())
        return std::nullopt;
    json_value document = json_value::object();
    for (const auto& [airplane_idx, order] : orders)
        document.set(airplane_idx, write_order(order));
    return document.dump();
}

} // namespace city::craft::craft_airplane_parser
