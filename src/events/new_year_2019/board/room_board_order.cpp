/*
 * Turns the JSON text of a board's orders into records and back, and answers questions about them
 * by position. Readers and writers mirror each other level by level: order, pair, slot, amounts.
 * The order, pair and slot readers put the members they don't know into `other`, and the matching
 * writer starts from it, so reading and writing back keeps them. A new member therefore needs its
 * name in the reader's list as well as a line in both functions. Lookups chain through pair(), and
 * a null from it ends them.
 */
#include "events/new_year_2019/board/room_board_order.h"

#include "engine/log.h"
#include "engine/model/state_node.h"
#include "engine/new_year_2019/board_orders_config.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::new_year {
namespace {

constexpr std::string_view node_name = "room_board_orders";

/// The members of a record that are not among its known ones.
json_value others(json_view record, std::initializer_list<std::string_view> known)
{
    // With `s` as the one known name, `{"s": [], "x": 1}` leaves `{"x": 1}`.
    json_value rest = json_value::object();
    for (const auto& [name, value] : record.members())
        if (std::ranges::find(known, name) == known.end())
            rest.set(name, json_value(value));
    return rest;
}

/// Positions count from 1.
template <class List>
auto* at_position(List& list, std::int64_t number)
{
    // Position 1 is index 0. Position 0 becomes index -1, so element_at has to deal with numbers
    // below the list as well as above it.
    return element_at(list, number - 1);
}

// The element type follows from the reader: read_pair gives a list of pairs, and read_amounts
// gives exactly a reward_step.
template <class Read>
auto read_list(json_view array, Read read)
{
    std::vector<decltype(read(array))> result;
    for (const json_view element : array.elements())
        result.push_back(read(element));
    return result;
}

// A record built in code may carry an `other` that was never filled. Anything but an object is
// replaced by an empty one, since the writers go on to set named members on it.
json_value with_others(const json_value& other)
{
    return other.view().is_object() ? other : json_value::object();
}

item_amounts read_amounts(json_view source)
{
    item_amounts amounts;
    for (const auto& [name, quantity] : source.members())
        amounts[std::string(name)] = to_whole(quantity.number());
    return amounts;
}

json_value write_amounts(const item_amounts& amounts)
{
    json_value result = json_value::object();
    for (const auto& [name, quantity] : amounts)
        result.set(name, quantity);
    return result;
}

board_slot read_slot(json_view source)
{
    board_slot slot{
        .it = source["it"].text(), .iq = to_whole(source["iq"].number()), .qa = to_whole(source["qa"].number())};
    // A missing `r` stays unset instead of becoming an empty map, so that write_slot can leave it
    // out again.
    if (source["r"].is_object())
        slot.r = read_amounts(source["r"]);
    slot.other = others(source, {"it", "iq", "qa", "r"});
    return slot;
}

json_value write_slot(const board_slot& slot)
{
    json_value result = with_others(slot.other);
    // These three are written unconditionally, while `r` depends on being set.
    result.set("it", slot.it).set("iq", slot.iq).set("qa", slot.qa);
    if (slot.r)
        result.set("r", write_amounts(*slot.r));
    return result;
}

board_pair read_pair(json_view source)
{
    board_pair pair{.other = others(source, {"s"})};
    // An unset `s` and an empty one stay distinct: the first is written as no member, the second
    // as `[]`.
    if (source["s"].is_array())
        pair.s = read_list(source["s"], read_slot);
    return pair;
}

json_value write_pair(const board_pair& pair)
{
    json_value result = with_others(pair.other);
    if (pair.s) {
        json_value slots = json_value::array();
        for (const board_slot& slot : *pair.s)
            slots.push(write_slot(slot));
        result.set("s", std::move(slots));
    }
    return result;
}

room_board_order read_order(json_view source)
{
    // A name listed here but not read below would be lost on writing; one read but not listed
    // would be kept twice, in its field and in `other`.
    room_board_order order{.other = others(source, {"oi", "t", "ope", "p", "r", "v"})};
    order.oi = source["oi"].as_integer();
    order.t = source["t"].as_number();
    order.ope = source["ope"].as_number();
    if (source["p"].is_array())
        order.p = read_list(source["p"], read_pair);
    // Two levels of arrays: `[[{"a": 5}], [{"b": 1}, {"c": 2}]]` gives step 1 one entry and step 2
    // two.
    if (source["r"].is_array()) {
        order.r.emplace();
        for (const json_view step : source["r"].elements())
            order.r->push_back(read_list(step, read_amounts));
    }
    if (source["v"].is_array())
        order.v = source["v"].integers();
    return order;
}

json_value write_order(const room_board_order& order)
{
    json_value result = with_others(order.other);
    result.set_present("oi", order.oi);
    result.set_present("t", order.t);
    result.set_present("ope", order.ope);
    if (order.p) {
        json_value pairs = json_value::array();
        for (const board_pair& pair : *order.p)
            pairs.push(write_pair(pair));
        result.set("p", std::move(pairs));
    }
    if (order.r) {
        json_value steps = json_value::array();
        for (const reward_step& step : *order.r) {
            json_value entries = json_value::array();
            for (const item_amounts& entry : step)
                entries.push(write_amounts(entry));
            steps.push(std::move(entries));
        }
        result.set("r", std::move(steps));
    }
    if (order.v) {
        json_value visible = json_value::array();
        for (const std::int64_t position : *order.v)
            visible.push(position);
        result.set("v", std::move(visible));
    }
    return result;
}

} // namespace

bool board_pair::is_full() const
{
    // all_of is true for an empty list, so an empty `s` is full, whereas an unset `s` gives false.
    return s && std::ranges::all_of(*s, &board_slot::is_full);
}

const board_pair* room_board_order::pair(std::int64_t number) const
{
    return p ? at_position(*p, number) : nullptr;
}

board_pair* room_board_order::pair(std::int64_t number)
{
    return p ? at_position(*p, number) : nullptr;
}

const board_slot* room_board_order::slot(std::int64_t pair_number, std::int64_t slot_number) const
{
    // slot(2, 1) takes the pair at index 1 and its slot at index 0; a missing pair or an unset
    // slot list gives null.
    const board_pair* found = pair(pair_number);
    return found && found->s ? at_position(*found->s, slot_number) : nullptr;
}

board_slot* room_board_order::slot(std::int64_t pair_number, std::int64_t slot_number)
{
    board_pair* found = pair(pair_number);
    return found && found->s ? at_position(*found->s, slot_number) : nullptr;
}

const reward_step* room_board_order::reward(std::int64_t step) const
{
    return r ? at_position(*r, step) : nullptr;
}

std::optional<room_board_orders> parse_room_board_orders(const state_node& state, std::string_view board_name)
{
    const state_node* boards = state.find_in_country(node_name);
    const state_node* board = boards ? boards->find(board_name) : nullptr;
    if (!board)
        return std::nullopt;
    const std::optional<json_value> parsed = json_value::parse(board->text());
    // Broken text and valid JSON of another kind end alike: logged, and an empty list that differs
    // from the nullopt of a missing board.
    if (!parsed || !parsed->view().is_array()) {
        errlog("[new_year_2019] [ny_2019_parser] the orders of {} are no JSON array", board_name);
        return room_board_orders();
    }
    return read_room_board_orders(parsed->view());
}

room_board_orders read_room_board_orders(json_view array)
{
    return read_list(array, read_order);
}

json_value write_room_board_orders(const room_board_orders& orders)
{
    json_value result = json_value::array();
    for (const room_board_order& order : orders)
        result.push(write_order(order));
    return result;
}

amount completion_price(const room_board_order& order, std::string_view board_name)
{
    const city_board_orders_config* config = get_city_board_orders_config();
    amount price = 0;
    // A price of 0 can thus also mean that there is no config or that the order has no pairs.
    if (!config || !order.p)
        return price;
    // A slot with 3 of 5 toys is priced for 2; one with 7 of 5 is priced for 0, so a surplus never
    // lowers the sum. A pair without slots adds nothing.
    for (const board_pair& pair : *order.p)
        for (const board_slot& slot : pair.s.value_or(std::vector<board_slot>()))
            price += config->buy_price(board_name, slot.it, slot.missing());
    return price;
}

} // namespace city::new_year
