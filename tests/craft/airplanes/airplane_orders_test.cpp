/*
 * Drives the cargo planes' orders from the loading of goods through the flight to the collection
 * of rewards, with a scripted server on the other side. Most tests feed an order in as JSON,
 * either as a full state, which replaces what the game holds, or as an answer, which is merged
 * into it. They then run commands or let time pass, and compare the order as the game would save
 * it, the requests sent and the state of the plane on the field. A large part covers refusals, by
 * the game itself and by the server, after which the order must be as if the command had not run.
 * The last tests look at destinations, the upgrade window and the scoreboard.
 */
#include "craft/airplanes/airplane_destination.h"
#include "craft/airplanes/craft_airplane_orders_manager.h"
#include "craft/airplanes/craft_airplane_parser.h"
#include "craft/airplanes/dialog/airplane_scoreboard.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scriptable_game_object.h"
#include "harness/game_test.h"
#include "headless/widget_path.h"

#include <gmock/gmock.h>

namespace city::craft {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The key of the order in the saved data. The object on the field has the type airplane_heron_1,
// so the key carries no stage number.
const std::string heron = "airplane_heron";

/// The members of an order that needs only the one slot.
std::string with_slot(std::string_view slot, std::string_view members = "")
{
    // The members land in front of "s", so they have to end in a comma, as in "pe": 0, here. The
    // slot is put between one pair of braces; a text that closes its brace and opens another, as
    // several tests pass, yields two slots.
    return fmt::format(R"("id": 5, "as": 1, "ot": "cargo", "ft": 600, {} "s": [{{{}}}])", members, slot);
}

// 1 of 4 is loaded, so this slot takes 3 more and keeps a plane on the ground.
constexpr std::string_view open_slot = R"("it": "craft_iron", "q": 4, "aq": 1)";
// A plane whose order has this slot alone is ready to leave, and a full state makes the game send
// it by itself.
constexpr std::string_view full_slot = R"("it": "craft_iron", "q": 4, "aq": 4, "r": {"coins": 7})";

// Each test starts with one heron plane on the field under id 4001, the id that the commands and
// expectations below use.
class airplane_orders_test : public game_test {
protected:
    void SetUp() override { play("place airplane_heron_1 id=4001"); }

    /// As a full state, or as a server's answer.
    void receive(std::string_view step, std::string_view members)
    {
        // Marks before the message goes in, so that what is read from sent() or traced()
        // afterwards counts from this message on, including the requests that the message itself
        // sets off.
        mark();
        play(fmt::format(
            R"({} {{"country": {{"airplanes_orders": {{"$text": {{"{}": {{{}}}}}}}}}}})", step, heron, members));
    }

    // Drops requests that have nothing to do with planes, such as ticks, and keeps the rest in the
    // order in which they went out.
    std::vector<std::string> sent_for_planes() const
    {
        std::vector<std::string> names = sent();
        std::erase_if(names, [](const std::string& name) { return !name.starts_with("airplane_"); });
        return names;
    }

    static craft_airplane_data& model() { return airplanes_manager().data(); }
    // Returns a copy, so it has to be called again after a change; a kept result would show the
    // old order.
    static airplane_order order() { return model().get_airplane_data(heron).value(); }
    static std::string saved() { return model().get_data_json().value_or(""); }
    // Parsing and dumping evens out the spacing of the literals, so that the texts can be compared
    // as they are.
    static std::string as_saved(std::string_view members)
    {
        return json_value::parse(fmt::format(R"({{"{}": {{{}}}}})", heron, members))->dump();
    }
};

TEST_F(airplane_orders_test, an_order_is_written_back_as_it_was_read)
{
    const std::string members = R"("id": 5, "as": 1, "ot": 3, "ft": 600, "pe": 120, "tc": "XO",
        "s": [{"it": "craft_iron", "q": 4, "aq": 4, "r": {}, "cr": {"exp": 2}}, {"t": "super_slot"}])";
    receive("state", members);
    play("jump 20s");
    // 20 of the 120 seconds have passed. The time left is worked out from the clock, while the
    // saved "pe" still reads 120, as the next check shows.
    EXPECT_EQ(order().get_cooldown_time(), 100);
    EXPECT_EQ(saved(), as_saved(members));
}

TEST_F(airplane_orders_test, malformed_orders_do_no_harm)
{
    // Text that cannot be parsed is logged, and the plane still has a proper order afterwards.
    play(R"(state {"country": {"airplanes_orders": {"$text": "{nonsense"}}})");
    EXPECT_TRUE(logged("airplanes_orders is unreadable"));
    EXPECT_FALSE(order().is_stub());

    // Numbers far beyond the integer range, negative ones, a number given as text and a slot that
    // is not an object. None of them may stop the game; the flight time in text still counts as a
    // flight, so the plane is shown on its way.
    receive("state", R"("id": 1e30, "as": -4, "ft": -1e30, "pe": "1e30", "s": [7, {"q": 1e30, "aq": -1e30}])");
    play("action 4001 action_show_custom_dialog\nwait 1s\nexpect object 4001 status_image=status_in_route");
    EXPECT_TRUE(logged("wrong airplane data with idx \"airplane_heron\""));
}

TEST_F(airplane_orders_test, an_answer_keeps_the_progress_that_the_server_has_not_seen)
{
    const std::string loaded_more = with_slot(R"("it": "craft_iron", "q": 4, "aq": 3)");
    const std::string flying = with_slot(full_slot, R"("pe": 100, "tc": "XO",)");
    const std::string landed = with_slot(full_slot, R"("pe": 0, "tc": "XO",)");
    // The higher id makes this a later order than the ones above, which all have id 5.
    const std::string newer = R"("id": 6, "as": 1, "s": [{"it": "craft_glass", "q": 1, "aq": 0}])";
    // The slot text closes the first slot and opens a second, whose brace with_slot closes.
    const std::string two_slots = with_slot(fmt::format(R"({}}}, {{"it": "craft_glass", "q": 1)", open_slot));
    const std::string no_rewards_yet = with_slot(fmt::format(R"({}, "r": {{}})", open_slot));
    // Kept order, answer, and what the merge must leave. Within one id the further progress wins
    // on either side: 3 loaded beats 1, a flight beats loading, a landing beats a flight. A flight
    // in progress keeps its own time and target, so 100 and XO stay against 80 and XQ. Between ids
    // the higher one wins whole, so 6 stays against 5. An answer that leaves out the id, as in the
    // last row, does not touch the order.
    const struct {
        std::string kept, incoming, result;
    } cases[] = {
        {with_slot(open_slot), loaded_more, loaded_more},
        {loaded_more, with_slot(open_slot), loaded_more},
        {with_slot(open_slot), two_slots, two_slots},
        {with_slot(open_slot), no_rewards_yet, no_rewards_yet},
        {with_slot(open_slot), flying, flying},
        {flying, with_slot(open_slot, R"("pe": 80, "tc": "XQ",)"), flying},
        {flying, R"("id": 5, "pe": 0)", landed},
        {landed, with_slot(full_slot, R"("pe": -3,)"), landed},
        {flying, newer, newer},
        {newer, flying, newer},
        {newer, R"("pe": 0)", newer},
    };
    for (const auto& each : cases) {
        // The full state sets the starting point and wipes out the result of the row before; the
        // answer is then merged into it.
        receive("state", each.kept);
        receive("response", each.incoming);
        EXPECT_EQ(saved(), as_saved(each.result)) << each.kept << " <- " << each.incoming;
    }
}

TEST_F(airplane_orders_test, a_placeholder_asks_once_and_yields_only_to_a_newer_order)
{
    play("server delay airplane_generate_order 5s");
    // An order without slots is taken as a placeholder, and its arrival already sends the request.
    // The direct call after it must add no second one while the first is unanswered, hence the
    // delay of 5 seconds.
    receive("state", R"("id": 5, "as": 1, "s": [])");
    model().generate_order(heron);
    EXPECT_THAT(sent_for_planes(), ElementsAre("airplane_generate_order"));

    // This answer has the placeholder's own id 5, so it does not replace it, although its slot is
    // full. The delayed answer to the request brings id 6, which does.
    receive("response", with_slot(full_slot));
    EXPECT_TRUE(order().is_stub());
    wait(5000);
    EXPECT_EQ(order().order_id, 6);
    EXPECT_THAT(sent_for_planes(), IsEmpty());
}

TEST_F(airplane_orders_test, a_refused_request_for_an_order_is_asked_again)
{
    // Lets the requests that came from placing the plane finish, so that the refusal below meets
    // the request of the new placeholder.
    settle();
    // A full state asks for the placeholder's order, and the server refuses: the planes' look at the field that came
    // while the request was unanswered asks again as the refusal lands, as it would have had the request never gone
    // out, and the order comes.
    play("server refuse airplane_generate_order");
    receive("state", R"("id": 5, "as": 1, "s": [])");
    settle();
    // The refused request and the one that follows it. The refusal covers a single request, so the
    // second brings a real order.
    EXPECT_THAT(sent_for_planes(), ElementsAre("airplane_generate_order", "airplane_generate_order"));
    EXPECT_FALSE(order().is_stub());
    // Counts afresh: with a real order in place, asking for another sends nothing.
    mark();
    model().generate_order(heron);
    EXPECT_THAT(sent_for_planes(), IsEmpty());
}

/// A placeholder waits for its order, which its plane asks for only while a craft factory stands; its window offers
/// nothing to load, send or collect.
TEST_F(airplane_orders_test, a_placeholder_asks_only_while_a_craft_factory_stands_and_is_not_sent)
{
    play("remove craft_factory_1");
    // The model keeps its own view of whether a factory stands, so it has to be told after the
    // removal.
    model().update_factories_existing_state();
    // The flag alone makes this a placeholder; the full slot does not turn it into an order that
    // can be sent.
    receive("state", with_slot(full_slot, R"("stub": true,)"));
    EXPECT_THAT(sent_for_planes(), IsEmpty());
    expect_refused(
        "airplane_generate_order airplane=4001", "[airplane_generate_order_cmd] the planes are out of service");
    expect_refused("airplane_send_order airplane=4001 target_country=XV",
        "[airplane_send_order_cmd] airplane_order is a stub by order key airplane_heron");
}

TEST_F(airplane_orders_test, a_full_state_puts_the_plane_into_the_phase_of_its_order)
{
    // The full slot without a flight time is sent by the game, which gives one request and a plane
    // at work. With 90 seconds left, even written as text, the plane is already away and nothing
    // is sent. Zero and less both mean that it is back, waiting with its rewards.
    const struct {
        std::string_view members;
        vorn_object_state state;
        int sends;
    } cases[] = {
        {"", object_state_working, 1},
        {R"("pe": "90",)", object_state_working, 0},
        {R"("pe": 0,)", object_state_abandoned, 0},
        {R"("pe": -1,)", object_state_abandoned, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.members);
        receive("state", with_slot(full_slot, each.members));
        model().update_airplanes_statuses();
        const game_object& plane = *find_object(4001);
        EXPECT_EQ(plane.object_state, each.state);
        // Away, the plane leaves its bubble at the airport.
        EXPECT_EQ(plane.is_drawing_enabled("plane"), each.state != object_state_working);
        EXPECT_EQ(plane.is_drawing_enabled("bubble"), each.state == object_state_working);
        // The trace counts from the mark in receive, so the sends of earlier rows do not add up.
        EXPECT_EQ(std::ssize(traced("sent airplane_send_order")), each.sends);
    }
}

TEST_F(airplane_orders_test, a_flight_outlasts_an_answer_that_mentions_its_plane)
{
    // Ticks are switched on, since the last expectation of the script, that none was sent, would
    // otherwise prove nothing.
    framework().cmd_processor().sends_ticks = true;
    receive("state", with_slot(full_slot, R"("pe": 90,)"));
    // Setting x is a change to the plane that has nothing to do with its flight. The flight must
    // go on from where it was: 90 - 30 = 60 seconds left, not 90 again.
    play(R"(jump 30s
        set object 4001 x=3
        expect object 4001 status_image=status_in_route time_left=60000
        jump 60s
        expect object 4001 status_image=status_factory_ready
        expect not sent tick)");
    EXPECT_TRUE(find_object(4001)->is_drawing_enabled("plane"));

    // The order counts whole seconds, so its time can be up a moment before the plane's.
    play("jump 500ms");
    receive("state", with_slot(full_slot, R"("pe": 90,)"));
    // The flight began half a second into a second, so 500 + 89600 = 90100 ms have passed since
    // that second began and the order's 90 seconds are up, while the plane itself has 400 ms to
    // go. The change to x at this moment must not send it off again.
    play("jump 89600ms\nset object 4001 x=4");
    EXPECT_FALSE(order().is_away());
}

TEST_F(airplane_orders_test, an_answer_can_start_a_flight_and_end_it)
{
    // The open slot keeps the game from sending the plane itself, so the flight below comes from
    // the answer alone.
    receive("state", with_slot(open_slot));
    receive("response", with_slot(full_slot, R"("pe": 90,)"));
    play("jump 30s\nexpect object 4001 status_image=status_in_route time_left=60000");
    receive("response", with_slot(full_slot, R"("pe": 0,)"));
    play("expect object 4001 status_image=status_factory_ready");
    // A plane that is back has no flight left to cut short, so the price is zero.
    EXPECT_EQ(model().get_force_order_cost(heron), 0);
}

TEST_F(airplane_orders_test, an_order_without_a_flight_time_lands_as_it_is_sent)
{
    // Written out by hand, because with_slot would add a flight time of 600. The full slot makes
    // the game send the order, and the plane can be collected from at once.
    receive("state", fmt::format(R"("id": 5, "as": 1, "ot": "cargo", "s": [{{{}}}])", full_slot));
    play(R"(expect sent airplane_send_order
        expect object 4001 status_image=status_factory_ready
        tap-object 4001
        tap take_button
        expect barn roof_slate 2)");
}

TEST_F(airplane_orders_test, a_reward_that_cannot_be_paid_leaves_all_of_them_with_the_plane)
{
    // The first slot would pay 7 coins, the second takes 101 gold. The rewards go together or not
    // at all, so the coins have to stay at 10000 as well.
    const std::string landed = with_slot(fmt::format(R"({}}}, {{"r": {{"gold": -101}})", full_slot), R"("pe": 0,)");
    receive("state", landed);
    // The collection's rules refuse it: the take sends nothing, again and again.
    play(R"(tap-object 4001
        tap take_button
        expect not sent airplane_get_order_rewards
        expect coins 10000
        expect object 4001 status_image=status_factory_ready
        tap take_button
        expect not sent airplane_get_order_rewards)");
    // Both slots and their rewards are still in the order, so a later take finds the whole of it.
    EXPECT_EQ(saved(), as_saved(landed));
}

TEST_F(airplane_orders_test, a_refused_command_changes_nothing)
{
    receive("state", with_slot(open_slot));
    play("give craft_iron 5\ngive craft_glass 1");
    const std::string before = saved();
    // The second text is a part of the message. Slots are named from 1 in messages, so
    // slot_index=1 is reported as index 2. With 5 iron in the barn, 6 fail for lack of stock,
    // while 4 are there but do not fit, as 1 + 4 is more than the 4 that the slot needs. For
    // send_order, the target is checked before the load: the missing and the unknown country are
    // reported although the slot is still open.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"generate_order airplane=x", "airplane=x is not a whole number from 0 (N)"},
        {"force_order airplane=99", "object not found on field or it's invalid - 99"},
        {"get_order_rewards airplane=1", "[airplane_get_order_rewards_cmd] not order_key for object 1"},
        {"put_products_in_slot airplane=1 slot_index=0 item=craft_iron quantity=1", "slot_cmd]not order_key"},
        {"put_products_in_slot airplane=4001 slot_index=0 item=craft_iron quantity=6", "not enough item: 5 need 6"},
        {"put_products_in_slot airplane=4001 slot_index=0 item=craft_iron quantity=-1",
            "quantity=-1 is not a whole number from 0 (N)"},
        {"put_products_in_slot airplane=4001 slot_index=1 item=craft_iron quantity=1", "slot is null by index 2"},
        {"put_products_in_slot airplane=4001 slot_index=0 item=craft_glass quantity=1", "not match item"},
        {"put_products_in_slot airplane=4001 slot_index=0 item=craft_iron quantity=4", "put too match item"},
        {"send_order airplane=4001", "param target country is empty"},
        {"send_order airplane=4001 target_country=XQ", "target_country is not in capitals_block"},
        {"send_order airplane=4001 target_country=XV", "airplane_order is not fully equipped"},
        // A second plane of the same tag is none that the windows or the manager name.
        {"force_order airplane=4002", "object not found on field or it's invalid - 4002"},
        {"put_products_in_slot airplane=4002 slot_index=0 item=craft_iron quantity=1", "it's invalid - 4002"},
        {"generate_order airplane=4002", "object not found on field or it's invalid - 4002"},
    };
    // Placed after the saved order was read, for the last three rows; it must not take over the
    // order of the first heron.
    play("place airplane_heron_1 id=4002");
    for (const auto& [command, message] : cases) {
        // The barn is checked along with the order, since a command could take the goods before it
        // fails.
        play(fmt::format("schedule airplane_{}\nexpect barn craft_iron 5", command));
        EXPECT_THAT(last_refusal(), HasSubstr(message));
        EXPECT_EQ(saved(), before);
    }
}

TEST_F(airplane_orders_test, a_command_out_of_its_phase_is_refused)
{
    const std::string loading = with_slot(open_slot);
    const std::string flying = with_slot(full_slot, R"("pe": 601, "tc": "XO",)");
    const std::string landed = with_slot(full_slot, R"("pe": 0, "tc": "XO",)");
    // An open slot keeps the plane from leaving by itself.
    const std::string with_super_slot =
        fmt::format(R"({}}}, {{"t": "super_slot", "it": "craft_iron", "q": 4, "aq": 0)", open_slot);
    // Index 1 is the super slot, which cannot be loaded with products though it names an item and
    // has room for 4.
    const std::string put_iron = "put_products_in_slot airplane=4001 slot_index=1 item=craft_iron quantity=1";
    // The whole message is compared, with the command that refuses. The flight of 601 seconds
    // costs 3 gold to end. Index 4294967296 is 2 to the power of 32: cut to 32 bits it would
    // become 0 and load the first slot, so the message has to show it in full, plus one. With a
    // super slot in a flying order, the flight is reported and not the kind of slot, so the phase
    // is checked first.
    const struct {
        std::string order, command, message;
    } cases[] = {
        {flying, "force_order airplane=4001", "[airplane_force_order_cmd] not enough gold. have: 2 need: 3"},
        {loading, "force_order airplane=4001", "[airplane_force_order_cmd] airplane_order is not in flight"},
        {landed, "force_order airplane=4001", "[airplane_force_order_cmd] airplane_order is not in flight"},
        {flying, "get_order_rewards airplane=4001", "[airplane_get_order_rewards_cmd] airplane_order is in flight"},
        {loading, "get_order_rewards airplane=4001",
            "[airplane_get_order_rewards_cmd] airplane_order has not been sent"},
        {flying, "send_order airplane=4001 target_country=XV",
            "[airplane_send_order_cmd] airplane_order has been sent"},
        {landed, "send_order airplane=4001 target_country=XV",
            "[airplane_send_order_cmd] airplane_order has been sent"},
        {loading, "put_products_in_slot airplane=4001 slot_index=0 item=craft_iron quantity=1.5",
            "quantity=1.5 is not a whole number from 0 (N)"},
        {loading, "put_products_in_slot airplane=4001 slot_index=4294967296 item=craft_iron quantity=1",
            "[airplane_put_products_in_slot_cmd] slot is null by index 4294967297"},
        {with_slot(with_super_slot), put_iron, "[airplane_put_products_in_slot_cmd] slot takes no products by index 2"},
        {with_slot(with_super_slot, R"("pe": 601, "tc": "XO",)"), put_iron,
            "[airplane_put_products_in_slot_cmd] airplane_order has been sent"},
        // A new order replaces only a placeholder: loaded goods, a flight and its rewards stay.
        {loading, "generate_order airplane=4001",
            "[airplane_generate_order_cmd] airplane_order is not a stub by order key airplane_heron"},
        {flying, "generate_order airplane=4001",
            "[airplane_generate_order_cmd] airplane_order is not a stub by order key airplane_heron"},
        {landed, "generate_order airplane=4001",
            "[airplane_generate_order_cmd] airplane_order is not a stub by order key airplane_heron"},
    };
    for (const auto& [members, command, message] : cases) {
        SCOPED_TRACE(members);
        receive("state", members);
        // 2 gold are one short of the price of 3, and the barn is filled again so that no row
        // depends on another.
        play("set gold 2\nset barn craft_iron 5");
        const std::string before = saved();
        expect_refused("airplane_" + command, message);
        EXPECT_EQ(saved(), before);
    }
}

TEST_F(airplane_orders_test, an_order_refused_by_the_server_is_as_the_server_has_it)
{
    // The answer brings the order as the server holds it, which would not undo progress that it has not seen. A
    // collection refused leaves no placeholder behind, so nothing asks for a new order.
    const std::string loading = with_slot(open_slot);
    const std::string loaded = with_slot(full_slot);
    const std::string flying = with_slot(full_slot, R"("pe": 601, "tc": "XO",)");
    const std::string landed = with_slot(full_slot, R"("pe": 0, "tc": "XO",)");
    // One row for each of load, send, early landing and collection, every one in the phase where
    // the game accepts it, so that the refusal can come from the server.
    const struct {
        std::string order, wire_name, params;
    } cases[] = {
        {loading, "airplane_put_products_in_slot", "airplane=4001 slot_index=0 item=craft_iron quantity=2"},
        {loaded, "airplane_send_order", "airplane=4001 target_country=XV"},
        {flying, "airplane_force_order", "airplane=4001"},
        {landed, "airplane_get_order_rewards", "airplane=4001"},
    };
    for (const auto& [members, wire_name, params] : cases) {
        SCOPED_TRACE(wire_name);
        // As an answer: a full state with the plane loaded would make the game send it itself.
        receive("response", members);
        play("set gold 10\nset barn craft_iron 5");
        const std::string before = saved();
        // The refusal carries the order as it was before the command. Merging alone would not do:
        // after a load of 2 the game has 3 in the slot, and an answer with 1 does not lower that.
        // The command has to be undone first.
        play(fmt::format(R"(server refuse {} {{"country": {{"airplanes_orders": {{"$text": {{"{}": {{{}}}}}}}}}}})",
            wire_name, heron, members));
        play(fmt::format("schedule {} {}", wire_name, params));
        settle();
        // No refusal by the game itself, and one by the server: the command did go out and was
        // turned down there.
        EXPECT_EQ(last_refusal(), "");
        EXPECT_THAT(traced("server refused " + wire_name), testing::SizeIs(1));
        EXPECT_EQ(saved(), before);
    }
}

TEST_F(airplane_orders_test, a_refusal_keeps_the_rewards_that_the_server_answers_with)
{
    // The answer rolls its own rewards: the undo puts back what the command changed, and keeps them.
    const struct {
        // The order before, the order in the refusal, and the command. In the first row the load
        // goes back to 1 and the 9 coins arrive with it; in the second the 9 coins replace the 7
        // that the game had.
        std::string order, answer, wire_name, params;
    } cases[] = {
        {with_slot(open_slot), with_slot(fmt::format(R"({}, "r": {{"coins": 9}})", open_slot)),
            "airplane_put_products_in_slot", "airplane=4001 slot_index=0 item=craft_iron quantity=2"},
        {with_slot(full_slot), with_slot(R"("it": "craft_iron", "q": 4, "aq": 4, "r": {"coins": 9})"),
            "airplane_send_order", "airplane=4001 target_country=XV"},
    };
    for (const auto& [members, answer, wire_name, params] : cases) {
        SCOPED_TRACE(wire_name);
        receive("response", members);
        play("set barn craft_iron 5");
        play(fmt::format(R"(server refuse {} {{"country": {{"airplanes_orders": {{"$text": {{"{}": {{{}}}}}}}}}}})",
            wire_name, heron, answer));
        play(fmt::format("schedule {} {}", wire_name, params));
        settle();
        EXPECT_THAT(traced("server refused " + wire_name), testing::SizeIs(1));
        EXPECT_EQ(saved(), as_saved(answer));
    }
}

TEST_F(airplane_orders_test, a_refusal_takes_its_own_change_out_of_what_an_answer_has_brought_since)
{
    // The answer merges the server's rewards into the order while the command waits for its own: the refusal takes
    // back the load or the landing, and the rewards stay.
    const struct {
        // In the second row the answer still says 601 seconds while the game has landed the plane.
        // The merge keeps the landing, and the refusal then has to put the flight back without
        // losing the 9 coins.
        std::string order, answer, wire_name, params, expected;
    } cases[] = {
        {with_slot(open_slot), with_slot(fmt::format(R"({}, "r": {{"coins": 9}})", open_slot)),
            "airplane_put_products_in_slot", "airplane=4001 slot_index=0 item=craft_iron quantity=2",
            with_slot(fmt::format(R"({}, "r": {{"coins": 9}})", open_slot))},
        {with_slot(full_slot, R"("pe": 601, "tc": "XO",)"),
            with_slot(R"("it": "craft_iron", "q": 4, "aq": 4, "r": {"coins": 9})", R"("pe": 601, "tc": "XO",)"),
            "airplane_force_order", "airplane=4001",
            with_slot(R"("it": "craft_iron", "q": 4, "aq": 4, "r": {"coins": 9})", R"("pe": 601, "tc": "XO",)")},
    };
    for (const auto& [members, answer, wire_name, params, expected] : cases) {
        SCOPED_TRACE(wire_name);
        receive("response", members);
        play("set gold 10\nset barn craft_iron 5");
        // The second of delay leaves room for the answer below to arrive between the command and
        // its refusal; the wait of 1500 ms then runs past it.
        play(fmt::format("server refuse {} after 1s", wire_name));
        play(fmt::format("schedule {} {}", wire_name, params));
        receive("response", answer);
        wait(1500);
        EXPECT_THAT(traced("server refused " + wire_name), testing::SizeIs(1));
        EXPECT_EQ(saved(), as_saved(expected));
        // The price of the early landing and the loaded goods come back too, not just the order.
        EXPECT_EQ(game().gold, 10);
        EXPECT_EQ(game().get_barn_items_count_by_type_name("craft_iron"), 5);
        // The plane on the field has to leave again as well, or it would stand at the airport
        // while its order is in flight.
        if (wire_name == "airplane_force_order") {
            EXPECT_EQ(find_object(4001)->object_state, object_state_working);
        }
    }
}

TEST_F(airplane_orders_test, an_action_out_of_its_phase_never_becomes_a_command)
{
    int errors = 0;
    const callback count = [&] { ++errors; };
    receive("state", with_slot(open_slot));
    // These calls go through the manager and the model, as the windows' do, and must be turned
    // down before a command is made: the error callback runs and nothing is sent. The second one
    // names a slot before the first.
    airplanes_manager().put_products_in_slot(heron, 0, {}, count);
    airplanes_manager().put_products_in_slot(heron, -1, {}, count);
    model().send_order(heron, {}, count);
    model().force_order(heron, {}, count);
    airplanes_manager().get_order_rewards(heron, {}, count);
    EXPECT_THAT(sent_for_planes(), IsEmpty());

    receive("state", with_slot(full_slot, R"("pe": 90,)"));
    model().send_order(heron, {}, count);
    airplanes_manager().get_order_rewards(heron, {}, count);
    EXPECT_THAT(sent_for_planes(), IsEmpty());
    // Five calls with the open order and two in flight, with one error callback for each.
    EXPECT_EQ(errors, 7);
}

TEST_F(airplane_orders_test, a_load_tells_whether_it_has_also_sent_the_plane)
{
    // The slot needs 3. With 2 in the barn it ends at 3 of 4 and the plane stays; with 9 it takes
    // 3, is full and the plane leaves; with exactly 3 it would leave too, but the plane is gone by
    // then. That row has to be last, as nothing puts the plane back.
    const struct {
        amount stored;
        bool is_plane_removed;
        std::string outcome;
        std::vector<std::string> sent;
    } loads[] = {
        {2, false, "loaded", {"airplane_put_products_in_slot"}},
        {9, false, "sent", {"airplane_put_products_in_slot", "airplane_send_order"}},
        {3, true, "failed", {"airplane_put_products_in_slot"}},
    };
    for (const auto& [stored, is_plane_removed, outcome, commands] : loads) {
        SCOPED_TRACE(outcome);
        play(fmt::format("set barn craft_iron {}", stored));
        receive("state", with_slot(open_slot));
        // The callbacks append to the text, so a second call, or both callbacks in one run, would
        // show up as a longer word.
        std::string result;
        airplanes_manager().put_products_in_slot(
            heron, 0, [&](bool is_sent) { result += is_sent ? "sent" : "loaded"; }, [&] { result += "failed"; });
        // The load has been sent and its answer is still to come, so the plane is missing when it
        // would be sent off.
        if (is_plane_removed)
            play("remove 4001");
        settle();
        EXPECT_EQ(result, outcome);
        EXPECT_THAT(sent_for_planes(), testing::ElementsAreArray(commands));
    }
    EXPECT_TRUE(logged("[ send_order ]"));
}

TEST_F(airplane_orders_test, collected_rewards_count_for_quests_summed_by_type)
{
    play(R"(state {"country": {"need_material": "craft_iron"}})");
    // Coins are added up over the slots, 10 + 5 = 15, and counted once. need_material stands for
    // craft_iron here, which counts under its own name and as a general reward. The unknown reward
    // and the empty third slot add nothing, which the expectation that no further reward event is
    // left makes sure of.
    receive("state", R"("id": 5, "as": 1, "pe": 0, "s": [{"r": {"coins": 10, "need_material": 2}},
        {"r": {"coins": 5, "exp": 3, "no_such_reward": 1}}, {}])");
    airplanes_manager().get_order_rewards(heron, {}, {});
    settle();
    play(R"(expect sent airplane_get_order_rewards
        expect quest_event event:complete_airplane_order_reward 15
        expect quest_event event:complete_airplane_order_reward 3
        expect quest_event craft_iron:complete_airplane_order_reward 2
        expect quest_event event:complete_airplane_order_reward 2
        expect not quest_event event:complete_airplane_order_reward
        expect then quest_event airport_contract:pick 1)");
}

TEST_F(airplane_orders_test, each_slot_rolls_for_itself_and_nothing_is_paid_before_the_landing)
{
    // The ranges are this wide so that two separate rolls are all but certain to differ, while one
    // roll shared by both slots would give the same coins.
    play(
        R"(config airplane_orders {"airplanes_quest_tags": ["airplane_heron"], "factories_quest_tag": "craft_factory_base",
        "order_config": {"cargo": {"slot_rewards_0": {"coins": [1, 1000000]}, "super_slot_rewards": {"coins": [1, 1000000]}}}})");
    // The super slot is at 0 of 1, yet the plane leaves: it does not hold the plane back as an
    // ordinary open slot does.
    receive("state", with_slot(fmt::format(R"({}}}, {{"t": "super_slot", "q": 1, "aq": 0)", full_slot)));
    ASSERT_TRUE(order().is_away());
    EXPECT_NE(order().slots[0].rewards, order().slots[1].rewards);
    play("expect coins 10000");
}

TEST_F(airplane_orders_test, a_destination_is_abroad_and_fits_the_scoreboard_where_it_can)
{
    // The FIT name has fewer characters than the LONG one but more bytes, as ø takes two in UTF-8.
    // The length therefore has to be measured in characters for FIT to pass and LONG to fail.
    play("string name_of_capital:FIT øøøøøøøøøøøøøøø\nstring name_of_capital:LONG 0123456789abcdef");
    // The codes, the index that was drawn, and the choice for a player at home in XV. In the
    // second row the draw hits home, and the search moves past LONG to FIT. Where nothing is
    // acceptable, as in the first and last rows, the drawn code stands, even if it is home.
    const struct {
        std::vector<std::string> codes;
        int drawn;
        std::string_view chosen;
    } cases[] = {
        {{"XV"}, 0, "XV"},
        {{"XO", "XV", "LONG", "FIT"}, 1, "FIT"},
        {{"XQ", "XO", "XV", "NAMELESS"}, 3, "XO"},
        {{"LONG", "XV", "NAMELESS"}, 1, "XV"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(nearest_acceptable_country(each.codes, each.drawn, "XV"), each.chosen);

    // A country name that is not known falls back to US, and the destination is then chosen for a
    // player from there.
    play(R"(response {"country": {"country_name": "Atlantis"}})");
    EXPECT_EQ(get_user_country(), "US");
    EXPECT_EQ(generate_target_country(*find_info("airplane_petrel_1")), "XQ");
    // Now no block of capitals contains US, so there is nothing to choose from, and the log tells
    // why.
    play(R"(config capitals {"capitals_map": {"overseas": ["XQ"]}})");
    EXPECT_EQ(generate_target_country(*find_info("airplane_petrel_1")), "");
    EXPECT_TRUE(logged("can't get capitals block id for user country \"US\""));
}

TEST_F(airplane_orders_test, an_upgrade_shows_the_one_gain_of_the_next_stage)
{
    // The stage is the one that stands on the field; the gain and caption belong to the one after
    // it.
    const struct {
        std::string_view stage;
        std::string_view gain;
        std::string_view caption;
    } cases[] = {
        {"airplane_swift_1", "plus_one_widget", "+1"},
        {"airplane_swift_2", "plus_gift_widget", "+1"},
        {"airplane_swift_3", "plus_time_widget", "-15%"},
        {"airplane_swift_5", "plus_time_widget", "-30%"},
    };
    for (const auto& each : cases) {
        play(fmt::format("place {} id=4010\naction 4010 action_show_metro_style upgrade", each.stage));
        // All three widgets are checked, so that a gain left visible beside the right one fails
        // the test.
        for (std::string_view gain : {"plus_one_widget", "plus_gift_widget", "plus_time_widget"})
            play(fmt::format("expect widget {} visible={}", gain, gain == each.gain));
        // Closing the window and removing the plane frees id 4010 for the next row.
        play(fmt::format("expect widget {}/label caption={}\nback\nremove 4010", each.gain, each.caption));
    }
}

TEST_F(airplane_orders_test, friends_cannot_help_at_the_airport)
{
    // Covers the buildings of the airport as well as a plane. The type is added to the failure
    // text, since the loop would otherwise not tell which one failed.
    for (const char* type : {"airplane_swift_1", "airport_plane_place", "airport_runway", "airport_cargo_hall"})
        EXPECT_FALSE(field().create_object(*find_info(type)).scripting_object().get_friends_help_avaliable()) << type;
}

TEST_F(airplane_orders_test, a_cell_without_its_plane_does_not_wait_for_a_landing)
{
    // Enough gold to end the flight of 300 seconds early, so that the landing does take place.
    play("set gold 50");
    receive("state", with_slot(full_slot, R"("pe": 300, "tc": "XO",)"));
    play("tap-object 4001");
    // Takes the plane's cell out of the open window, so the arrival has no image to animate.
    headless::require_widget("airplane_widget").destroy();
    play("tap force_button\ntap level_bg");
    EXPECT_TRUE(logged("[try_animate_arrival] can't find airplane image and slots holder for idx \"airplane_heron\""));
    // The tap on the level still gets through, which shows that the window is not left waiting for
    // an animation that cannot end.
    play("expect opened craft_airplanes_level_bubble");
}

TEST(airplane_scoreboard, shows_the_two_largest_units)
{
    using enum timer_state;
    // Four places, two for each unit. A unit changes only past its limit: exactly one day is still
    // 24 hours, and exactly one hour is 60 minutes, while 3661 seconds are 1 hour and 1 minute.
    // From 100 days on the first place holds more than one digit, 100 / 10 = 10. Time below zero
    // is shown as zero.
    const std::pair<std::int64_t, scoreboard_time> cases[] = {
        {100 * 86400 + 3600, {days, {10, 0, 0, 1}}},
        {86400, {hours, {2, 4, 0, 0}}},
        {3661, {hours, {0, 1, 0, 1}}},
        {3600, {mins, {6, 0, 0, 0}}},
        {-5, {mins, {0, 0, 0, 0}}},
    };
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(get_format_time(seconds), shown) << seconds;
}

} // namespace
} // namespace city::craft
