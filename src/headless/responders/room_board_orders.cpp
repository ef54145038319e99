/*
 * Answers room_board_generate_order with the two orders of the board that the command names. Held
 * orders go back as they are, and an empty place gets one built from its id alone, so the same id
 * gives the same slots and rewards. The last id outlives a single call in a tally that the
 * responder owns.
 */
#include "engine/engine.h"
#include "engine/model/game_state.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"

namespace city::headless {
namespace {

constexpr std::string_view boards_node = "room_board_orders";
constexpr std::array toys = {"ny_toy_bear", "ny_toy_drum", "ny_toy_star"};
constexpr double order_time = 86'400;

// Toys repeat every 3 steps and quantities every 4, so no two of an order's six slots ask for the
// same toy in the same quantity. Id 5 at position 2 gives 7: five of ny_toy_drum, for 100 coins.
json_value slot(std::int64_t id, int position)
{
    const int quantity = 2 + static_cast<int>((id + position) % 4);
    return json_value()
        .set("it", toys[static_cast<std::size_t>(id + position) % toys.size()])
        .set("iq", quantity)
        .set("qa", 0)
        .set("r", json_value().set("coins", 20 * quantity));
}

/// Three pairs of two slots; the ladder pays more the more pairs are full.
json_value new_order(std::int64_t id, bool running)
{
    json_value pairs = json_value::array();
    for (int pair = 0; pair < 3; ++pair)
        pairs.push(json_value().set("s", json_value().push(slot(id, 2 * pair)).push(slot(id, 2 * pair + 1))));
    const json_value ladder =
        json_value()
            .push(json_value().push(json_value().set("coins", 100)))
            .push(json_value().push(json_value().set("coins", 200)).push(json_value().set("exp", 30)))
            .push(json_value().push(json_value().set("santa_village_point", 15)));
    json_value order = json_value().set("oi", id).set("t", order_time).set("p", pairs).set("r", ladder);
    // An order carries either "ope" or "v", never both.
    if (running)
        order.set("ope", order_time);
    else
        order.set("v", json_value().push(0).push(3));
    return order;
}

/// The board as the server holds it.
json_value held_orders(fake_server& server, const std::string& board)
{
    const state_node boards = server.held_country_node(boards_node);
    const state_node* held = boards.find(board);
    // A board that is not held, or whose text does not parse, counts as an empty array, and both
    // places then get new orders.
    return json_value::parse(held ? held->text() : "").value_or(json_value::array());
}

/// The board's running order and the next one: an empty place gets a new order, whose id follows every id given so
/// far.
state_node generate_order(fake_server& server, const wire_command& command, std::int64_t& last_id)
{
    const std::string board = command.params.text("name");
    const json_value orders = held_orders(server, board);

    json_value answer = json_value::array();
    for (std::size_t place = 0; place < 2; ++place) {
        const json_view order = orders.view().at(static_cast<std::int64_t>(place));
        // Held ids push the last id up before a later place is filled: with last_id 4 and order 7
        // held in place 0, an empty place 1 gets id 8.
        last_id = std::max(last_id, order["oi"].integer());
        // The pairs decide whether a place is taken: an element without an array "p" is replaced.
        // Of new orders only the one for place 0 is running.
        if (order["p"].is_array())
            answer.push(json_value(order));
        else
            answer.push(new_order(++last_id, place == 0));
    }
    state_node response("state");
    response.child("country").child(boards_node).child(board).set_text(answer.dump());
    return response;
}

} // namespace

void add_room_board_order_responders(fake_server& server)
{
    // The tally is behind a shared pointer, so copies of the responder go on counting together.
    server.add_responder(
        "room_board_generate_order",
        [&server, last_id = std::make_shared<answer_tally>()](const wire_command& command) {
            // The reading is passed by reference, and generate_order writes the new last id
            // straight into it.
            return generate_order(server, command, last_id->reading(command.serial));
        },
        true);
}

} // namespace city::headless
