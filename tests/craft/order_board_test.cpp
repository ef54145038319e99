/*
 * Exercises the craft order board through the game harness: scripts feed it server answers, set
 * the player's stock, level and room, and schedule commands, and the tests then look at the held
 * orders, the requests sent and the saved state. Orders enter through answer() or first_order(),
 * which by default are weighed against what is held, or through hold(), which overwrites the
 * cells. A used-up order makes the board send craft_board_get_orders, so a test that needs such an
 * order to stay puts no_new_orders before the answer that brings it.
 */
#include "craft/order_board/craft_board_order_checks.h"
#include "craft/order_board/craft_board_orders_manager.h"
#include "engine/commands/command_processor.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "support/text.h"

#include <gmock/gmock.h>

namespace city::craft {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Inserts the orders verbatim as the value of $text, so a caller passes a JSON array or, for
// broken input, a quoted JSON string. With full_update false, each order is weighed against the
// one its cell holds; with true, the answer replaces what is held.
std::string answer(std::string_view orders, bool full_update = false)
{
    return fmt::format(
        R"(response {{"country": {{"craft_orders_board": {{"full_update": {}, "$text": {}}}}}}})", full_update, orders);
}

/// Gives the first cell an order with these members.
std::string first_order(std::string_view members)
{
    // The order has v 5 and comes as a partial update, so it displaces a held order with a lower
    // v, or one with the same v if the change is of a kind that counts.
    return answer(fmt::format(R"([{{"v": 5, {}}}])", members));
}

/// For an order that makes the board ask for new ones: keeps the server from replacing it.
constexpr std::string_view no_new_orders = "server answer craft_board_get_orders {}\n";

board_order order_from(std::string_view members)
{
    // Of the three braces on each side, two print one literal brace and the third belongs to the
    // placeholder, so the members "v": 1 become {"v": 1}.
    return board_order(json_value::parse(fmt::format("{{{}}}", members))->view());
}

class order_board : public game_test {
protected:
    // The manager must exist by the time a test calls this, as the result of the lookup is
    // dereferenced.
    static craft_orders_manager& board() { return *find_board_orders_manager(); }
    static bool is_drawn(std::string_view part) { return find_object(3001)->is_drawing_enabled(part); }
    // Takes the place of the hand-in step of complete_order: it ignores the amount and calls send
    // straight away, so the command goes out without waiting for anything on screen.
    static void hand_in_at_once(amount, const callback& send) { send(); }
    /// Gives the board these orders in the city, as they stand once the request for new ones that they make has
    /// been answered.
    void hold(std::string_view orders)
    {
        // A full update, so the orders are taken whatever v the cells held before.
        play(answer(orders, true));
        // The parsed value stays in a local because the views in the loop read from it.
        const json_value held = *json_value::parse(orders);
        int cell = 0;
        for (const json_view order : held.view().elements())
            board().set_order(cell++, board_order(order));
    }
};

TEST_F(order_board, an_order_is_saved_as_it_was_read)
{
    // These members must come back unchanged, including the string item_id, the member shiny, the
    // zero name and v, and a reward without a quantity.
    const std::string kept = R"("mark": 1, "name": 0, "rewards": [{"item_id": 10, "quantity": 4}, {"item_id": 99999}],
        "slots": [{"item_id": "2102", "quantity": 5, "shiny": true}], "state": "active", "v": 0)";
    play(
        "set room 1\n" + answer("[{" + kept + R"(, "permanent": 0, "cooldown_time": "120", "stub": true}, {}])", true));
    play("wait 30s");

    // The script waited 30 s of a 120 s cooldown, so 90 s are left, given here in milliseconds.
    // The saved text still says 120: the cooldown is written as it was read, in seconds, and not
    // as what remains.
    const board_order order = *board().get_order(0);
    EXPECT_EQ(order.get_cooldown_time(), 90'000);
    // The 4 comes from the reward with item_id 10. The reward with the unknown id 99999 adds to
    // neither exp nor coins.
    EXPECT_EQ(order.competition_points, 4);
    EXPECT_FALSE(order.exp || order.coins);
    // The members outside kept do not all return as sent: permanent 0 is written as true, the text
    // "120" as a number, and stub is left out. The empty second order keeps its place as an entry
    // with a zero cooldown.
    EXPECT_EQ(json_value::parse(*board().get_orders_json()),
        json_value::parse("[{" + kept + R"(, "permanent": true, "cooldown_time": 120}, {"cooldown_time": 0}])"));
}

TEST_F(order_board, malformed_text_is_an_empty_array_and_a_gap_keeps_its_place)
{
    // The orders arrive as a JSON string whose content does not parse. In a partial update this
    // counts as an array without entries, so the six held orders remain.
    play("set room 1\n" + answer(R"("[{oops")") + "\nexpect log \"no JSON array\"");
    EXPECT_EQ(board().get_orders().size(), 6u);
    // The same text as a full update replaces the orders with nothing, and then there is no text
    // to save.
    play(answer(R"("[{oops")", true));
    EXPECT_FALSE(board().get_orders_json());

    // The 7 is no order but still takes index 0, so the object after it lands in cell 1. Its
    // numbers lie far outside the integer range and its slots are not objects; the order must
    // still load, and survive the reload.
    play(answer(R"([7, {"v": 1e300, "state": "active", "name": -3, "cooldown_time": -1e300, "slots": [null, 4]}])"));
    play("wait 1s\nreload");
    EXPECT_TRUE(board().get_order(1)->is_active());
    // A name id that matches no name, here -3, gives an empty string.
    EXPECT_EQ(board().get_order_name_by_id(board().get_order(1)->name), "");
}

TEST_F(order_board, an_answer_is_weighed_against_the_held_order)
{
    // Each row holds one order and offers another. A higher v wins and a lower one loses, and an
    // order without v loses even to v 0. At equal v the content decides: active may become
    // completed, but completed goes back to neither active nor canceled. A new slot list is taken,
    // while a cooldown of 9 against 10 on an active order is not. For a canceled order, losing the
    // cooldown counts, unless the held one is already empty.
    const struct {
        std::string kept, incoming;
        bool is_taken;
    } merges[] = {
        {R"("v": 1, "state": "completed")", R"("v": 2, "state": "active")", true},
        {R"("v": 1, "state": "active")", R"("v": 0, "state": "completed")", false},
        {R"("v": 0, "state": "active")", R"("state": "completed")", false},
        {R"("v": 0, "state": "active")", R"("v": 0, "state": "completed")", true},
        {R"("v": 1, "state": "completed")", R"("v": 1, "state": "active", "name": 2)", false},
        {R"("v": 1, "state": "completed")", R"("v": 1, "state": "canceled")", false},
        {R"("v": 1, "state": "canceled", "stub": true)", R"("v": 1, "state": "canceled", "name": 2)", false},
        {R"("v": 1, "state": "active")", R"("v": 1, "state": "active", "cooldown_time": 9)", false},
        {R"("v": 1, "state": "active")", R"("v": 1, "state": "active", "slots": [{"item_id": 1}])", true},
        {R"("v": 1, "state": "canceled", "cooldown_time": 9)", R"("v": 1, "state": "canceled")", true},
        {R"("v": 1, "state": "active", "cooldown_time": 9)", R"("v": 1, "state": "active", "cooldown_time": 10)",
            false},
        {R"("v": 1, "state": "canceled", "empty": true, "cooldown_time": 9)", R"("v": 1, "state": "canceled")", false},
        {R"("v": 1, "state": "canceled", "empty": true)", R"("v": 1, "state": "canceled", "mark": 1)", true},
    };
    for (const auto& [kept, incoming, is_taken] : merges) {
        craft_board_orders_cache cache;
        // The first update is full because a partial one does not fill a cell that holds nothing.
        cache.update_orders_data({{{0, order_from(kept)}}}, true);
        // The type marks the incoming order, so reading it back tells which of the two the cell
        // holds.
        cache.update_orders_data({{{0, order_from(incoming + R"(, "type": "incoming")")}}}, false);
        EXPECT_EQ(cache.get_order(0)->type == "incoming", is_taken) << kept << " against " << incoming;
    }

    // With no held order to weigh against, a partial update leaves the cell without one.
    craft_board_orders_cache fresh;
    fresh.update_orders_data({{{0, order_from(R"("v": 1)")}}}, false);
    EXPECT_FALSE(fresh.get_order(0));
}

TEST_F(order_board, cells_open_by_level_once_the_whole_configuration_is_there)
{
    // One entry for each cell, giving the level that opens it. At level 11 the entries 5, 5 and 8
    // are reached, so three cells are open.
    EXPECT_THAT(board().get_level_by_cells_config(), ElementsAre(5, 5, 8, 12, 12, 16));
    for (const auto& [level, open_cells] : {std::pair(4, 0), {5, 2}, {11, 3}, {50, 6}}) {
        play(fmt::format("set level {}", level));
        EXPECT_EQ(board().get_orders_count_on_current_level(), open_cells);
        EXPECT_EQ(board().orders_board_is_available_by_level(), open_cells > 0);
        // The count is also the first index past the open cells, and a closed cell gives no order.
        EXPECT_FALSE(board().get_order(open_cells));
    }

    // The configuration lacks skip_price_drop_roll. The level is still 50 from the loop, well
    // above 20, so it is the gap in the configuration that keeps the board unavailable, although
    // the cooldown and the levels are read.
    play(R"(config craft_orders_board {"orders_by_level": {"20": 1, "25": 4}, "cooldown_time": 5,
                "factories_quest_tag": "house", "skip_cooldown_drop": {"skip_cooldown": {"coins": -1}}}
            reload
            expect log "skip_price_drop_roll is nil")");
    EXPECT_FALSE(board().orders_board_is_available_by_level());
    EXPECT_EQ(board().get_orders_cooldown_time(), 5);
    // A level that opens several cells at once opens each that no lower level does.
    EXPECT_THAT(board().get_level_by_cells_config(), ElementsAre(20, 25, 25, 25));
}

TEST_F(order_board, each_used_up_order_is_asked_about_once)
{
    // The empty server answer leaves the completed order in its cell, so the board could ask about
    // it again; the check returns false because it has already asked.
    play(std::string(no_new_orders) + first_order(R"("state": "completed")") + "\nexpect sent craft_board_get_orders");
    EXPECT_FALSE(board().check_and_send_get_orders());

    // A higher v makes this a different used-up order, which earns one request of its own.
    play("server answer craft_board_get_orders {}\n" + answer(R"([{"v": 6, "state": "completed"}])"));
    // The reload forgets what was asked, so order 6 is asked about again. This time the request is
    // not met with the prepared empty answer, and the cell moves on to v 7.
    play("expect sent craft_board_get_orders\nexpect not sent\nreload\nexpect sent craft_board_get_orders");
    EXPECT_EQ(board().get_order(0)->v, 7);
}

TEST_F(order_board, a_request_for_orders_that_the_server_refused_is_made_again)
{
    // The refusal is prepared before the answer, as the completed order triggers the request while
    // that answer is being applied.
    play("server refuse craft_board_get_orders\n" + answer(R"([{"v": 5, "state": "completed"}])"));
    play("expect sent craft_board_get_orders\nwait 1s\nexpect trace server refused craft_board_get_orders");
    // The next answer that mentions the board asks once more.
    play("mark\nserver answer craft_board_get_orders {}\n" + answer(R"([{"v": 5, "state": "completed"}])"));
    play("expect sent craft_board_get_orders");
}

TEST_F(order_board, the_first_factory_brings_the_first_orders)
{
    // Without a factory the empty board asks for nothing, which the script checks before it places
    // one.
    play(R"(remove craft_factory_1
            state {"country": {"craft_orders_board": {"$text": []}}}
            expect not sent
            place craft_factory_1)");
    // The test runs the checker itself so that the new factory is noticed now; settle() then lets
    // the request and its answer pass.
    board().factories_existing_state_checker();
    settle();
    EXPECT_THAT(sent(), ElementsAre("craft_board_get_orders"));
    // Index 5 is the last of the six cells, so the single request has filled the board to its end.
    EXPECT_TRUE(board().get_order(5)->is_active());
}

TEST_F(order_board, a_cooldown_ends_once_even_in_a_closed_cell)
{
    // Level 4 opens no cell, yet the one-second cooldown has to run out as usual.
    play("set level 4\n" + first_order(R"("state": "canceled", "cooldown_time": 1)"));
    // The first wait covers the end of the cooldown. The second mark starts a fresh count, so a
    // repeated notification in the next three seconds would fail the test.
    play(R"(mark
            wait 3s
            expect notified board_orders_provider_id
            mark
            wait 3s
            expect not notified board_orders_provider_id)");
    // Reads the list directly, as get_order() gives nothing for a closed cell.
    EXPECT_TRUE(board().get_orders().at(0).empty);
}

TEST_F(order_board, slots_that_repeat_a_material_share_its_stock)
{
    // Two slots ask for 3 iron each, 6 together, against a stock of 4. Weighed one by one, each
    // slot would seem covered.
    play(fmt::format("give craft_iron 4\ngive craft_timber 9\n{}", no_new_orders) + first_order(R"("state": "active",
        "slots": [{"item_id": 2102, "quantity": 3}, {"item_id": 2101, "quantity": 2}, {"item_id": 2102, "quantity": 3}],
        "rewards": [{"item_id": 3, "quantity": 20000}, {"item_id": 1, "quantity": -5}])"));
    const board_order order = *board().get_order(0);
    EXPECT_FALSE(all_slots_can_be_completed(order));
    // 6 needed less 4 in stock leaves 2 iron missing. The 2 timber are covered by the 9 in stock
    // and are not listed.
    EXPECT_THAT(get_missing_materials(order), ElementsAre(missing_material{"craft_iron", 2}));
    // The 2 missing iron cost 3 gold each.
    EXPECT_EQ(calculate_order_price(order), 6);
    board().complete_order(0, hand_in_at_once);
    settle();

    // The purchase takes 6 gold, the stock of 4 iron is used up and timber goes from 9 to 7. An
    // expectation uses up the event it matches, so the last two lines together say that the two
    // iron slots raise one event between them.
    play(R"(expect sent craft_board_complete_order order=0 buy_real=6
            expect gold 94
            expect coins 10000
            expect level 21
            expect barn craft_iron 0
            expect barn craft_timber 7
            expect quest_event exp:craft_order_board_reward
            expect notified craft_board_complete_order_event 3
            expect quest_event craft_iron:complete_craft_order_board_slot
            expect not quest_event craft_iron:complete_craft_order_board_slot)");
}

TEST_F(order_board, an_order_of_many_materials_is_weighed_in_proportion_to_its_slots)
{
    // The callback receives the number of distinct materials and returns the seconds that one run
    // took, from which the growth per item is worked out.
    const double growth = growth_per_item(10'000, [&](int count) {
        std::vector<std::string> slots;
        for (int item = 0; item < count; ++item)
            slots.push_back(fmt::format(R"({{"item_id": {}, "quantity": 1}})", 100'000 + item));
        // Repeats the first material at the far end of the list, so merging has to reach back
        // across all the other slots: 1 + 2 gives the 3 expected below.
        slots.push_back(R"({"item_id": 100000, "quantity": 2})");
        const board_order order = order_from(fmt::format(R"("slots": [{}])", join(slots, ",")));
        std::vector<material_need> needs;
        // Only the merging is timed; building and parsing the order stay outside. The result is
        // assigned to an outer variable so that it can be checked afterwards.
        const double seconds = seconds_of([&] { needs = get_material_needs(order); });
        EXPECT_EQ(needs.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(needs.front().quantity, 3) << "a repeated material adds to its first slot";
        EXPECT_EQ(needs.back().item_id, 100'000 + count - 1);
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(order_board, success_is_reported_for_the_command_and_for_the_request_after_it)
{
    int successes = 0;
    // The same callback runs once for the cancel command and once for the request for new orders
    // that follows it, so a caller must allow for two calls.
    board().cancel_order(0, [&] { ++successes; });
    settle();
    EXPECT_THAT(sent(), ElementsAre("craft_board_cancel_order", "craft_board_get_orders"));
    EXPECT_EQ(successes, 2);
}

TEST_F(order_board, skipping_makes_a_placeholder_of_a_deleted_order)
{
    // The prepared empty answer keeps the placeholder in view; otherwise the request that follows
    // could bring its successor.
    play(std::string(no_new_orders) + first_order(R"("state": "canceled", "cooldown_time": 60)") +
        "\nschedule craft_board_skip_cooldown order=0");
    EXPECT_TRUE(board().get_order(0)->stub);
    EXPECT_EQ(board().get_order(0)->get_timestamp(), 0);
    // The skip costs 4 gold.
    EXPECT_EQ(game().gold, 96);
}

TEST_F(order_board, a_refusal_changes_nothing)
{
    const std::string active = R"("state": "active")";
    const std::string cooling = active + R"(, "cooldown_time": 30)";
    // Each row gives the members of the order in cell 0, the command to schedule and a part of the
    // expected refusal. The rows also fix which rule speaks first: an empty order that is cooling
    // down is refused as empty, not for its cooldown. States are compared with their case, so
    // "Active" is not active.
    const struct {
        std::string order, command, message;
    } refusals[] = {
        {active, "cancel_order order=-1", "order=-1 is not a whole number from 0 (N)"},
        {active, "skip_cooldown order=first", "order=first is not a whole number from 0 (N)"},
        {R"("state": "canceled")", "cancel_order order=0", "the order is type canceled"},
        {active + R"(, "empty": true)", "cancel_order order=0", "the order is_empty for index= 0"},
        {active + R"(, "permanent": true)", "cancel_order order=0", "is_tutorial (permanent) for index= 0"},
        {cooling, "cancel_order order=0", "cooldown > 0 [30000]"},
        {cooling + R"(, "empty": true)", "skip_cooldown order=0", "the order is_empty for index= 0"},
        {R"("state": "completed", "cooldown_time": 30)", "skip_cooldown order=0", "invalid state of order: completed"},
        {active, "skip_cooldown order=0", "cooldown <= 0 [0]"},
        // The delete and force buttons are on the plates of an order that has come: a placeholder shows neither.
        {active + R"(, "stub": true)", "cancel_order order=0", "craft_board_cancel_order: order is stub"},
        {cooling + R"(, "stub": true)", "skip_cooldown order=0", "shows no cooldown to skip for index= 0"},
        {R"("state": "Active", "cooldown_time": 30)", "skip_cooldown order=0", "shows no cooldown to skip"},
        {cooling, "skip_cooldown order=0", "not enought gold. Have: 3 need: 4"},
        {R"("state": "Active")", "complete_order order=0", "invalid state of order: Active"},
        {cooling, "complete_order order=0", "cooldown > 0 [30000]"},
        {active + R"(, "empty": true)", "complete_order order=0", "order is empty"},
        // A placeholder waits for its order, as its cell shows.
        {active + R"(, "stub": true)", "complete_order order=0", "order is stub"},
        {active + R"(, "slots": [{"item_id": 99999}])", "complete_order order=0", "not found item with typeid 99999"},
        {active + R"(, "slots": [{"item_id": 2102, "quantity": 2}])", "complete_order order=0 buy_real=6",
            "decrease_gold"},
        {active + R"(, "slots": [{"item_id": 2102, "quantity": 1}])", "complete_order order=0",
            "wrong buy_real: need = 3. have: 0"},
        {active + R"(, "slots": [{"item_id": 2102, "quantity": 1}])", "complete_order order=0 buy_real=3.0",
            "buy_real=3.0 is not a whole number from 0 (N)"},
        {active, "complete_order order=0 buy_real=3", "wrong buy_real: need = 0. have: 3"},
    };
    // 3 gold pays for one missing iron but not for two, which cost 6, nor for a skip at 4. One
    // setting serves all rows because no refused command spends anything.
    play("set gold 3");
    for (const auto& [order, command, message] : refusals) {
        SCOPED_TRACE(command + " of " + order);
        hold("[{" + order + "}]");
        // Taken after hold(), so the comparison covers the command alone and not the arrival of
        // the order.
        const state_node before = m_engine.game_state().save();
        // Schedules the command directly, past the checks that the board's own methods make before
        // they send one.
        play("schedule craft_board_" + command);
        EXPECT_THAT(last_refusal(), testing::HasSubstr(message));
        EXPECT_TRUE(m_engine.game_state().save() == before);
    }
    // hold() may make the board ask for new orders, so those requests are allowed; none of the
    // refused commands may appear.
    EXPECT_THAT(sent(), Each(StartsWith("craft_board_get_orders")));
}

/// An order's command names a cell that the player's level opens: one past them is refused by the key, before the
/// rules, and the last one goes to them.
TEST_F(order_board, an_order_names_a_cell_that_the_level_opens)
{
    hold(R"([{"state": "active"}, {"state": "active"}])");
    // The number of open cells is also the lowest index that must be refused.
    const int cells = board().get_orders_count_on_current_level();
    ASSERT_GT(cells, 1);
    const std::string described = "is not a cell of the order board that the player's level opens (board_cell)";
    for (const std::string_view command : {"cancel_order", "skip_cooldown", "complete_order"})
        for (const std::string& index : {std::to_string(cells), std::string("4294967296")}) {
            SCOPED_TRACE(fmt::format("{} {}", command, index));
            const state_node before = m_engine.game_state().save();
            play(fmt::format("schedule craft_board_{} order={}", command, index));
            // Compares the whole message, so a refusal by a later rule, with other words, would
            // not pass.
            EXPECT_EQ(last_refusal(), fmt::format("order={} {}", index, described));
            EXPECT_TRUE(m_engine.game_state().save() == before);
        }
    // The last open cell gets past the check of the key. The prefix of the message shows that the
    // skip rules refused it.
    play(fmt::format("schedule craft_board_skip_cooldown order={}", cells - 1));
    EXPECT_THAT(last_refusal(), testing::StartsWith("craft_skip_cooldown:"));
    EXPECT_THAT(sent(), Each(StartsWith("craft_board_get_orders")));
}

/// Only the board asks for orders, while it is open in the city and a cell waits for one; the force button waits for
/// a factory as well.
TEST_F(order_board, what_the_board_would_not_send_is_refused)
{
    // The mark lets the script tell that this command sent nothing, whatever was sent before it.
    const auto expect_refused_here = [&](std::string_view command, std::string_view message) {
        SCOPED_TRACE(command);
        const state_node before = m_engine.game_state().save();
        play(fmt::format("mark\nschedule craft_board_{}\nexpect not sent", command));
        EXPECT_THAT(last_refusal(), testing::HasSubstr(message));
        EXPECT_TRUE(m_engine.game_state().save() == before);
    };
    constexpr std::string_view none_waits = "no cell of the board waits for an order";
    // Level 5 opens two cells and both get an active order, so no cell is left waiting.
    play(std::string(no_new_orders) + "set level 5\n" +
        answer(R"([{"v": 5, "state": "active"}, {"v": 5, "state": "active"}])", true));
    expect_refused_here("get_orders", none_waits);

    // With the same v, canceled replaces active in cell 0, and that cell now waits for an order.
    play(std::string(no_new_orders) + first_order(R"("state": "canceled", "cooldown_time": 60)"));
    play("mark\nschedule craft_board_get_orders\nexpect sent craft_board_get_orders");
    // Either condition alone closes the board: another room, or a level that opens no cell.
    for (const std::string_view elsewhere : {"set room 1", "set level 4"}) {
        play(elsewhere);
        expect_refused_here("get_orders", "craft_board_get_orders: the board is not open here");
        play("set room 0\nset level 5");
    }
    play("remove craft_factory_1");
    // The checker has to run after the removal for the board to take note that the factory is
    // gone.
    board().factories_existing_state_checker();
    expect_refused_here("get_orders", "craft_board_get_orders: no craft factory stands on the field");
    expect_refused_here("skip_cooldown order=0", "shows no cooldown to skip for index= 0");
}

/// The board's window opens only in the player's own city: outside it, nothing hands in, deletes or forces an order.
TEST_F(order_board, outside_the_city_no_order_is_handed_in_deleted_or_forced)
{
    // Cell 0 holds an active order to complete or cancel and cell 1 a cooling one to skip; 10 gold
    // covers the skip. Nothing but the place or the level stands in the way of these commands.
    play(std::string(no_new_orders) + "set level 5\nset gold 10\n" +
        answer(R"([{"v": 5, "state": "active"}, {"v": 5, "state": "canceled", "cooldown_time": 60}])", true));
    const std::string_view commands[] = {"complete_order order=0", "cancel_order order=0", "skip_cooldown order=1"};
    for (const std::string_view elsewhere : {"set room 1", "set level 4"}) {
        play(elsewhere);
        for (const std::string_view command : commands) {
            SCOPED_TRACE(command);
            const state_node before = m_engine.game_state().save();
            play(fmt::format("mark\nschedule craft_board_{}\nexpect not sent", command));
            EXPECT_THAT(last_refusal(), testing::HasSubstr("the board is not open here"));
            EXPECT_TRUE(m_engine.game_state().save() == before);
        }
        play("set room 0\nset level 5");
    }
    // Back in the city the same three commands are sent, which shows that the refusals above came
    // from where the player was. The server refuses each one, so cell 0 is active again when the
    // cancel follows the completion.
    for (const std::string_view command : commands)
        play(fmt::format("server refuse\nmark\nschedule craft_board_{0}\nexpect sent craft_board_{0}", command));
}

TEST_F(order_board, an_order_refused_by_the_server_is_as_the_server_has_it)
{
    // The answer brings the order as the server holds it, which would not replace the one held here. A deleted order
    // brought back makes the board ask for its successor, which the server does not have yet.
    const struct {
        std::string order, command;
        std::string_view asks;
    } cases[] = {
        {R"("state": "active", "slots": [{"item_id": 2102, "quantity": 1}])", "complete_order order=0", ""},
        {R"("state": "active")", "cancel_order order=0", ""},
        {R"("state": "canceled", "cooldown_time": 30)", "skip_cooldown order=0", no_new_orders},
    };
    // Enough for the one iron that the first case hands in and for the 4 gold of the skip, so the
    // game itself accepts all three commands and the refusal comes from the server.
    play("set gold 10\ngive craft_iron 1");
    for (const auto& [members, command, asks] : cases) {
        SCOPED_TRACE(command);
        const std::string orders = fmt::format(R"([{{"v": 5, {}}}])", members);
        hold(orders);
        // Read after hold(), when the cell has the same order that the refusal will bring back.
        const std::optional<std::string> before = board().get_orders_json();
        // Cuts the arguments off: "cancel_order order=0" gives craft_board_cancel_order.
        const std::string wire_name = "craft_board_" + command.substr(0, command.find(' '));
        // The answer for the follow-up request, if the case needs one, is prepared ahead of the
        // refusal because the returned order triggers that request.
        play(fmt::format(
            R"({}server refuse {} {{"country": {{"craft_orders_board": {{"$text": {}}}}}}})", asks, wire_name, orders));
        play(fmt::format("schedule {}\nexpect sent {}", "craft_board_" + command, wire_name));
        settle();
        EXPECT_EQ(board().get_orders_json(), before);
    }
}

TEST_F(order_board, a_reward_that_cannot_be_paid_leaves_the_order_open)
{
    // The hook claims craft_timber and reports failure for it, so that reward cannot be paid
    // whatever the stock.
    m_engine.cmd_processor().get_objects_checks().add_drop_hook(
        {.claims = [](std::string_view name) { return name == "craft_timber"; },
            .apply = [](std::string_view, amount, local_state&) { return false; }});
    // One of two iron is in stock, so completing costs 3 gold. The payable reward is listed before
    // the failing one, so the refusal must leave no trace of it, nor of the iron and the gold.
    play("give craft_iron 1\n" + first_order(R"("state": "active", "slots": [{"item_id": 2102, "quantity": 2}],
        "rewards": [{"item_id": 1, "quantity": 50}, {"item_id": 2101, "quantity": 500}])"));
    const state_node before = m_engine.game_state().save();
    play("schedule craft_board_complete_order order=0 buy_real=3");
    EXPECT_THAT(last_refusal(), testing::HasSubstr("can't apply 500 craft_timber"));
    EXPECT_TRUE(m_engine.game_state().save() == before);
}

TEST_F(order_board, an_operation_that_cannot_be_done_fails_at_once)
{
    // 3 gold is one short of the price of the skip, and the running cooldown rules out completing
    // or canceling order 0.
    play("set gold 3\n" + first_order(R"("state": "active", "cooldown_time": 30)"));
    int errors = 0;
    const callback on_error = [&] { ++errors; };
    board().complete_order(0, hand_in_at_once, {}, on_error);
    board().complete_order(1, {}, {}, on_error);
    board().cancel_order(0, {}, on_error);
    // Index 6 lies past the last of the six cells.
    board().cancel_order(6, {}, on_error);
    board().skip_cooldown_order(0, {}, on_error);
    // Counted without settle(), so each error has to be reported before its call returns.
    EXPECT_EQ(errors, 5);
    // No refusal is recorded because the methods stop before a command is processed.
    EXPECT_EQ(last_refusal(), "");
}

TEST_F(order_board, the_terminal_shows_what_can_be_delivered)
{
    // Level 12 opens five cells and the sixth needs level 16, so cell_6 is drawn empty. The mark
    // comes after the reload, so the textures loaded by it are not counted below.
    play("device hdpi\nset level 12\ngive craft_iron 5\nreload\nmark");
    play("expect object 3001 status_image=military_base_monitor_babl@2x");
    EXPECT_TRUE(is_drawn("cell_1_ready") && is_drawn("cell_2_normal") && is_drawn("cell_6_empty"));
    EXPECT_FALSE(is_drawn("cell_1_normal") || is_drawn("cell_1_empty"));

    // Orders count from 0 and the drawn parts from 1, so this changes cell_1. It was ready, and
    // once it is not, the status image goes as well.
    board().cancel_order(0);
    settle();
    EXPECT_TRUE(is_drawn("cell_1_normal"));
    play(R"(expect object 3001 status_image="")");
    // Canceling and the new orders that follow it lead to a single texture reload.
    EXPECT_EQ(traced("reload_textures").size(), 1u);

    // In a city with another owner the cells are drawn empty and a tap opens nothing.
    play("set owner 77\nreload\ntap-object 3001\nexpect not window");
    EXPECT_TRUE(is_drawn("cell_2_empty"));
}

TEST_F(order_board, leads_to_a_factory_on_the_field_or_in_the_shop)
{
    play(R"(type kiln_site {"type_id": 3110, "build_site": "kiln", "produce": "kiln"}
            type kiln {"type_id": 3111})");
    // No kiln stands on the field, so this call moves no focus; the one focus traced comes from
    // the call for 2002.
    board().show_on_field(3111);
    board().show_on_field(2002);
    EXPECT_EQ(traced("focus").size(), 1u);
    // The shop leads to kiln_site, the type whose build_site names the kiln, and not to the kiln
    // itself.
    board().goto_shop(3111);
    play("expect focus craft_factory_1\nexpect text kiln_site shop_dlg");
}

TEST_F(order_board, a_good_can_be_produced_once_its_inputs_are_stored_and_it_is_unlocked)
{
    play(R"(type dough {"type_id": 3291, "require_material": {"craft_iron": 2}}
            type gilt {"type_id": 3292, "require_unlock": "gilding"}
            type tart {"type_id": 3293, "require_material": {"craft_iron": 2}, "require_unlock": "gilding"})");
    // The rows build on one another, as each script changes only what it names. The fifth row
    // fails for want of iron while gilding is still unlocked from the fourth, and the seventh
    // succeeds with the 2 iron set in the sixth. The id 99999 has no type and cannot be produced.
    const struct {
        std::string_view state;
        object_type_id material;
        bool can_produce;
    } goods[] = {
        {"set barn craft_iron 1", 3291, false},
        {"set barn craft_iron 2", 3291, true},
        {"set unlocker gilding false", 3292, false},
        {"set unlocker gilding true", 3292, true},
        {"set barn craft_iron 1", 3293, false},
        {"set barn craft_iron 2\nset unlocker gilding false", 3293, false},
        {"set unlocker gilding true", 3293, true},
        {"set barn craft_iron 9", 99999, false},
    };
    for (const auto& [state, material, can_produce] : goods) {
        play(state);
        EXPECT_EQ(board().check_produce_material_requires(material), can_produce) << state << " for " << material;
    }

    // Without iron, dough is the one good of the order that cannot be made; gilt stays unlocked
    // from the table above.
    play("set barn craft_iron 0");
    const board_order order = order_from(R"("slots": [{"item_id": 2102}, {"item_id": 3291}, {"item_id": 3292}])");
    std::vector<object_type_id> looked_up;
    // The lookup returns the info of object 3001, so comparing pointers shows that its result is
    // passed on as it is. It is called just for the material that is held up.
    const auto required =
        board().get_required_info_for_order(order, [&](object_type_id material) -> const object_info* {
            looked_up.push_back(material);
            return find_info(3001);
        });
    EXPECT_EQ(required->material_id, 3291);
    EXPECT_EQ(required->factory_info, find_info(3001));
    EXPECT_THAT(looked_up, ElementsAre(3291));
    EXPECT_FALSE(board().check_produce_material_requires_for_order(order));
    // An order without slots has nothing that could be held up.
    EXPECT_TRUE(board().check_produce_material_requires_for_order(order_from(R"("slots": [])")));
    // With an empty lookup there is no factory to name, so no result comes back.
    EXPECT_FALSE(board().get_required_info_for_order(order, {}));
}

TEST_F(order_board, a_products_plate_without_its_cells_stays_as_it_is)
{
    play("tap-object airport_terminal_1");
    // Selecting another order must cope with the missing plate and go on to update the coins
    // label.
    at("products_cells_plate").destroy();
    play("tap orders_plate/1\nexpect widget selected_coins_label caption=+640");
}

TEST_F(order_board, a_competition_is_active_while_its_quest_runs)
{
    play(R"(quests {"quests": {"3900": {"lifetime": 60, "goals": [{"object_klass": "a", "object_action": "b"}]}}})");
    EXPECT_FALSE(board().is_competition_active(3900));
    play("start-quest 3900");
    EXPECT_TRUE(board().is_competition_active(3900));
    // Without an argument the question is not about quest 3900, so its running makes no
    // difference.
    EXPECT_FALSE(board().is_competition_active());
    // One second past the quest's lifetime of 60.
    play("jump 61s");
    EXPECT_FALSE(board().is_competition_active(3900));
}

} // namespace
} // namespace city::craft
