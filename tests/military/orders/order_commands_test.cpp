/*
 * Runs military order commands against a prepared board and checks what is refused locally, what
 * is applied at once and what is taken back when the server refuses later. A board comes in
 * through a response or state script, a command goes in through schedule, and its effects are read
 * from the board, gold, storage and competition data. An accepted command shows its effects before
 * the server has answered, so the delays in the scripts set the order in which answers meet them.
 */
#include "competitions/competition_scripting_manager.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/military/military_board.h"
#include "engine/military/military_ranks.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/quests/quests_processor.h"
#include "harness/game_test.h"
#include "military/orders/commands/military_skip_cooldown_cmd.h"

#include <gmock/gmock.h>

namespace city::military {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class order_commands : public game_test {
protected:
    // Lists the lit drawings of the headquarters in cell order, from cell_1_empty to cell_4_ready.
    // A cell with one lit drawing gives one word; a dark cell adds none and a cell with two adds
    // both.
    std::vector<std::string> monitor()
    {
        const game_object* headquarters = field().find_object_by_quest_tag("military_pentagon_buildsite");
        std::vector<std::string> drawn;
        for (int cell = 1; cell <= 4; ++cell)
            for (const std::string status : {"empty", "normal", "ready"})
                if (headquarters->is_drawing_enabled(fmt::format("cell_{}_{}", cell, status)))
                    drawn.push_back(status);
        return drawn;
    }

    // With 130 points the player stands between the rivals with 150 and 50, on the fifth place of
    // six.
    void join_competition()
    {
        play(
            R"(state {"country": {"quests": {"7001": {"time_left": 3600}}, "$competitions": [{"id": 7001, "rating": 130}]}})");
        // The top is asked for separately from the state, and settle() lets the answer in before a
        // test reads slot->top.
        competitions::competition_scripting().update_competition_top_place(competition_id);
        settle();
    }

    /// The gold, and a board of one tank order whose JSON ends with `order_tail`, such as a cooldown's time.
    void one_tank_order(int gold, const std::string& order_tail)
    {
        // The tail is placed right behind the item object, so a tail that is not empty has to
        // begin with a comma. With an empty one the order has no time and is live. The skip price
        // of 4 is what the gold checks count on.
        play(fmt::format(R"(set gold {}
            response {{"country": {{"military_orders": {{"skip_cooldown_price": 4, "order": [
              {{"item": {{"type": "light_tank", "quantity": 1}}{}}}]}}}}}})",
            gold, order_tail));
    }

    static constexpr vorn_quest_id competition_id = 7001;
};

TEST_F(order_commands, a_refusal_says_why_and_changes_nothing)
{
    // By index: 0 is a live order, 1 is empty, 2 has no items, 3 is in cooldown, 4 has its
    // cooldown behind it and waits for the next order, 5 belongs to the tutorial. The 3 gold are
    // one short of a skip.
    play(R"(set gold 3
        response {"country": {"military_orders": {"order": [
          {"item": {"type": "light_tank", "quantity": 1}}, {"is_empty": true, "exp": 5}, {},
          {"item": {"type": "light_tank", "quantity": 1}, "time": 30000},
          {"item": {"type": "light_tank", "quantity": 1}, "time": -5000},
          {"item": {"type": "light_tank", "quantity": 1}, "is_tutorial": true}]}}})");
    // Taken once the board has come in, so that the comparison at the end covers just what the
    // commands did.
    const state_node before = m_engine.game_state().save();

    // 4294967296 is 2 to the power of 32: cut to 32 bits it would become 0 and name the live
    // order, so the index has to be checked before it is narrowed. 6 is the first index behind the
    // six orders. The missing tank costs 12, so buy_real=12 names the right price and fails on the
    // 3 gold, while a buy_real that is left out counts as 0.
    const std::pair<std::string, std::string> cases[] = {
        {"military_cancel_order", "order_index is left out: it names an order of the military board (military_order)"},
        {"military_cancel_order order_index=-1", "order_index=-1 is not a whole number from 0 (N)"},
        {"military_cancel_order order_index=1e30", "order_index=1e30 is not a whole number from 0 (N)"},
        {"military_cancel_order order_index=4294967296",
            "order_index=4294967296 is not an order of the military board (military_order)"},
        {"military_cancel_order order_index=1", "military_cancel_order: the order is_empty for index= 1"},
        {"military_skip_cooldown order_index=6 only_head=1 military_orders=1",
            "order_index=6 is not an order of the military board (military_order)"},
        {"military_skip_cooldown order_index=2", "military_skip_cooldown: slots_count == 0 for the order index= 2"},
        {"military_skip_cooldown order_index=0 only_head=1",
            "military_skip_cooldown: Invalid parameter: military_orders= nil"},
        {"military_skip_cooldown order_index=3 only_head=1 military_orders=1", "Not enought gold. Have: 3 need: 4"},
        {"military_skip_cooldown order_index=0 only_head=1 military_orders=1",
            "military_skip_cooldown: the order is not in cooldown for index= 0"},
        {"military_get_orders only_head=0 military_orders=1", "military_get_orders: Invalid parameter: only_head= 0"},
        {"military_get_orders only_head=1.0 military_orders=1", "only_head=1.0 is not a whole number from 0 (N)"},
        {"military_get_orders only_head=1 military_orders=one", "military_orders=one is not a whole number from 0 (N)"},
        {"military_complete_order head_with_barn=1 military_orders=1 order_index=0 buy_real=12",
            "local processing failed"},
        {"military_complete_order head_with_barn=1 military_orders=1 order_index=0",
            "military_complete_order: wrong buy_real: need = 12. have: 0"},
        {"military_complete_order head_with_barn=1 military_orders=1 order_index=0 buy_real=12.0",
            "buy_real=12.0 is not a whole number from 0 (N)"},
        {"military_complete_order head_with_barn=1 military_orders=1 order_index=1",
            "military_complete_order: the order is_empty for index= 1"},
        {"military_complete_order head_with_barn=1 military_orders=1 order_index=3 buy_real=12",
            "military_complete_order: the order is in cooldown for index= 3"},
        {"military_complete_order head_with_barn=1 military_orders=1 order_index=4 buy_real=12",
            "military_complete_order: the order waits for its next order for index= 4"},
        {"military_complete_order head_with_barn=1 military_orders=1 order_index=6",
            "order_index=6 is not an order of the military board (military_order)"},
        {"military_complete_order head_with_barn=1 military_orders=1 order_index=0.5",
            "order_index=0.5 is not a whole number from 0 (N)"},
        {"military_complete_order head_with_barn=1 military_orders=1 order_index=4294967296",
            "order_index=4294967296 is not an order of the military board (military_order)"},
        {"military_cancel_order order_index=3", "military_cancel_order: the order is in cooldown for index= 3"},
        {"military_cancel_order order_index=4",
            "military_cancel_order: the order waits for its next order for index= 4"},
        {"military_cancel_order order_index=0.5", "order_index=0.5 is not a whole number from 0 (N)"},
        // The board shows no delete button for a tutorial order.
        {"military_cancel_order order_index=5", "military_cancel_order: the order is_tutorial for index= 5"},
    };
    for (const auto& [command, refusal] : cases) {
        play("schedule " + command);
        EXPECT_EQ(last_refusal(), refusal);
    }
    // The refusals are local: nothing has gone to the server, and the saved state is the same as
    // before the first command.
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(m_engine.game_state().save(), before);
}

/// The server raises the points by the bonus buildings that the command names: they are those that stand.
TEST_F(order_commands, the_bonus_buildings_named_are_those_that_raise_the_points)
{
    // 20 gold cover the 12 for the missing tank, so the refusals below are about the building ids.
    play(R"(set gold 20
        response {"country": {"military_orders": {"order": [{"item": {"type": "light_tank", "quantity": 1}}]}}})");
    // No bonus building with this id stands yet, so the command may not name it.
    expect_refused(
        "military_complete_order head_with_barn=1 military_orders=1 order_index=0 buy_real=12 mb_up_ids=6500",
        "mb_up_ids=6500 is not the bonus buildings that raise the points of military orders (order_bonus_ids)");
    // From here on 6500 is the right list. One id too many is refused, and so is leaving the list
    // out, since the points would then differ from what the command says.
    play("place war_college_1 id=6500");
    expect_refused(
        "military_complete_order head_with_barn=1 military_orders=1 order_index=0 buy_real=12 mb_up_ids=6500,6501",
        "mb_up_ids=6500,6501 is not the bonus buildings that raise the points of military orders (order_bonus_ids)");
    expect_refused("military_complete_order head_with_barn=1 military_orders=1 order_index=0 buy_real=12",
        "military_complete_order: wrong mb_up_ids: need = 6500. have: ");
    play(
        "mark\nschedule military_complete_order head_with_barn=1 military_orders=1 order_index=0 buy_real=12 mb_up_ids=6500\nexpect sent military_complete_order");
}

TEST_F(order_commands, a_skip_ends_only_a_cooldown_that_runs)
{
    // As the waiting plate offers it: a deleted order down to its last second, and no live order or one whose cooldown
    // is over, which the skip would throw away.
    const std::pair<std::string, std::string> cases[] = {
        {"", "military_skip_cooldown: the order is not in cooldown for index= 0"},
        {R"(, "time": -5000)", "military_skip_cooldown: the order is not in cooldown for index= 0"},
        {R"(, "time": 30000)", ""},
        {R"(, "time": 0)", ""},
    };
    // A time of 0 is still a cooldown and can be skipped, while an order without a time has none
    // and -5000 is past its end. Zero and absent must therefore not be treated alike.
    for (const auto& [time, refusal] : cases) {
        SCOPED_TRACE(time);
        one_tank_order(10, time);
        // An empty refusal marks the cases that have to go through; there the skip price of 4
        // turns 10 gold into 6.
        if (!refusal.empty()) {
            expect_refused("military_skip_cooldown order_index=0 only_head=1 military_orders=1", refusal);
            continue;
        }
        play(R"(schedule military_skip_cooldown order_index=0 only_head=1 military_orders=1
            expect sent military_skip_cooldown order_index=0
            expect gold 6)");
    }
}

TEST_F(order_commands, a_skip_short_of_gold_is_refused_as_such_for_the_plate_to_lead_to_the_shop)
{
    one_tank_order(3, R"(, "time": 30000)");
    // The verdict is asked for without scheduling the command. Its kind tells a shortage of gold
    // from other refusals without a look at the text.
    const rule_verdict short_of_gold = framework().cmd_processor().dry_run(create_military_skip_cooldown_cmd(0));
    EXPECT_TRUE(short_of_gold.is_refused_as(refusal_kind::money_short)) << short_of_gold.reason;
    EXPECT_EQ(short_of_gold.reason, "Not enought gold. Have: 3 need: 4");

    // The gold is short here too, 3 of 4, but no cooldown runs. The kind is other because the
    // cooldown is judged before the gold; the other way round, a live order would lead the player
    // to the shop.
    one_tank_order(3, "");
    EXPECT_TRUE(
        framework().cmd_processor().dry_run(create_military_skip_cooldown_cmd(0)).is_refused_as(refusal_kind::other));
}

TEST_F(order_commands, a_refusal_behind_a_board_that_an_answer_brought_anew_leaves_the_servers_board)
{
    struct in_flight_case {
        std::string command;
        std::string time;
    };
    // The skip needs a cooldown to end, the other two commands a live order. The 20 gold cover
    // both the skip at 4 and the purchase at 12.
    const in_flight_case cases[] = {
        {"military_cancel_order order_index=0", ""},
        {"military_skip_cooldown order_index=0 only_head=1 military_orders=1", R"(, "time": 30000)"},
        {"military_complete_order head_with_barn=1 military_orders=1 order_index=0 buy_real=12", ""},
    };
    for (const auto& [command, time] : cases) {
        SCOPED_TRACE(command);
        one_tank_order(20, time);
        // The server script refuses by the command's name, which ends at the first space.
        const std::string name = command.substr(0, command.find(' '));
        // Both commands are on their way when the new board of five orders arrives after 1 s; the
        // refusal of the second one follows after 2 s. Undoing that command by putting back the
        // board it started from would bring back the single old order.
        play(R"(server answer military_get_orders {"country": {"military_orders": {"order": [
              {"item": {"type": "light_tank", "quantity": 3}}, {"item": {"type": "light_tank", "quantity": 4}},
              {"item": {"type": "light_tank", "quantity": 5}}, {"item": {"type": "light_tank", "quantity": 6}},
              {"item": {"type": "light_tank", "quantity": 7}}]}}} after 1s
            server refuse )" +
            name + R"( after 2s
            schedule military_get_orders only_head=1 military_orders=1
            schedule )" +
            command);
        // The command was accepted locally, so its change is there to be taken back.
        ASSERT_EQ(last_refusal(), "");
        wait(millis(2500));
        settle();
        ASSERT_EQ(traced("server refused " + name).size(), 1U);
        const vorn_military_board* board = military_board();
        ASSERT_TRUE(board);
        ASSERT_EQ(board->count(), 5);
        // The commands touched order 0. Its quantity of 3 is from the new board, where the old one
        // had 1. That it is neither empty nor timed shows that nothing of the refused command was
        // laid over it.
        const military_order& first = *board->board_order(0);
        EXPECT_EQ(first.slots.front().quantity, 3);
        EXPECT_FALSE(first.is_empty);
        EXPECT_EQ(first.time(), 0);
        mark();
    }
}

TEST_F(order_commands, missing_equipment_is_bought_only_where_nothing_must_be_reached_or_built_first)
{
    // A rank, a prototype and a better factory stand in the way; a stimulating order may do without the factory.
    play(R"(response {"country": {"military_orders": {"order": [
          {"item": [{"type": "siege_tank", "quantity": 1}]},
          {"item": [{"type": "heavy_tank", "quantity": 1}]},
          {"item": [{"type": "troop_carrier", "quantity": 1}]},
          {"mark": 1, "item": [{"type": "troop_carrier", "quantity": 1}]}]}}})");
    const std::pair<int, std::string> refused[] = {
        {0, "military_complete_order: siege_tank can't be bought for index= 0"},
        {1, "military_complete_order: heavy_tank can't be bought for index= 1"},
        {2, "military_complete_order: troop_carrier can't be bought for index= 2"},
    };
    // buy_real is the exact missing price, so a wrong price cannot be what the refusal is about.
    for (const auto& [index, refusal] : refused)
        expect_refused(
            fmt::format("military_complete_order head_with_barn=1 military_orders=1 order_index={} buy_real={}", index,
                find_military_order(index)->missing_price()),
            refusal);
    // The same troop carrier as in order 2, but this order has mark 1 and the purchase goes
    // through. The player starts with 100 gold.
    const amount price = find_military_order(3)->missing_price();
    play(fmt::format(
        "schedule military_complete_order head_with_barn=1 military_orders=1 order_index=3 buy_real={}\nexpect gold {}",
        price, 100 - price));
}

TEST_F(order_commands, without_a_board_the_window_is_blank_and_commands_are_refused)
{
    // The window still opens without a board and has an empty plate. The commands stop locally,
    // before anything is sent.
    play(R"(state {"country": {"military_orders": null}}
        open show_orders_dialog
        wait 1s
        expect widget orders_plate children=0
        schedule military_cancel_order order_index=0
        expect refused military_cancel_order "Invalid military_board"
        schedule military_complete_order head_with_barn=1 military_orders=1 order_index=0
        expect not sent)");
}

TEST_F(order_commands, an_item_that_is_named_twice_is_paid_twice_and_an_unknown_one_is_free)
{
    // The order is a lone object here, not an array. Both scout car entries count, 2 + 1 = 3,
    // while the 7 of the unknown item add nothing to the price of 5. The -4 must not hand out
    // tanks, so light_tank ends at 0. Of 100 gold, 95 are left.
    play(R"(response {"country": {"military_orders": {"order": {"item": [{"type": "scout_car", "quantity": 2},
          {"item_id": 99999, "quantity": 7}, {"type": "scout_car", "quantity": 1}, {"type": "light_tank", "quantity": -4}]}}}}
        schedule military_complete_order head_with_barn=1 military_orders=1 order_index=0 buy_real=5
        expect barn scout_car 0
        expect barn light_tank 0
        expect gold 95)");
}

TEST_F(order_commands, points_count_once_and_mark_the_rows_that_were_passed)
{
    join_competition();
    // 130 + 200 = 330 passes the rivals with 150 and 300. The storage covers order 1, so the
    // command needs no buy_real.
    military_board()->write_board_order(1)->military_points = 200;
    play("schedule military_complete_order head_with_barn=1 military_orders=1 order_index=1");

    const auto slot = competitions::competition_scripting().get_military_competition_data();
    ASSERT_TRUE(slot && slot->top);
    std::vector<int> changes;
    for (const auto& row : slot->top->list)
        changes.push_back(row.rank_diffs.g_place);
    // The rows now read 900, 600, 330, 300, 150, 50. The own row went from place 5 to 3 and is
    // marked -1, so the mark gives the direction and not the distance; the two rivals it passed
    // are marked 1.
    EXPECT_THAT(changes, ElementsAre(0, 0, -1, 1, 1, 0));
    // The slot and the competition manager are asked separately, as points could be added twice in
    // either: that would make 130 + 2 * 200 = 530.
    EXPECT_EQ(slot->owner.rating, 330);
    EXPECT_EQ(competition_manager().get_competition_points(competition_id), 330);
}

TEST_F(order_commands, points_that_the_server_refuses_are_taken_back_while_the_rating_is_as_they_left_it)
{
    join_competition();
    const auto slot = competitions::competition_scripting().get_military_competition_data();
    ASSERT_TRUE(slot && slot->top);
    const competitions::competition_data before = *slot;
    military_board()->write_board_order(1)->military_points = 200;
    // The server's refusal carries its board and storage as they were, with the order still to be done.
    state_node kept = m_engine.game_state().save();
    // The refusal brings back just these two parts. The competition's points are not among them,
    // so the client has to take them off itself.
    state_node answer;
    for (const std::string_view name : {"military_orders", "barn"})
        answer.child("country").append(*kept.child("country").find(name));
    const std::string refusal =
        fmt::format("server refuse military_complete_order {} after 1s", answer.to_json().dump());
    play(refusal + "\nschedule military_complete_order head_with_barn=1 military_orders=1 order_index=1");
    // The points are there at once, a second before the refusal.
    ASSERT_EQ(slot->owner.rating, 330);
    wait(millis(1000));
    settle();
    EXPECT_EQ(slot->owner.rating, 130);
    EXPECT_EQ(slot->owner.rating_id, before.owner.rating_id);
    // Places count from 1 and the list from 0, hence the - 1: place 5 is the row at index 4, with
    // 130 points.
    EXPECT_EQ(slot->find_own_row()->rating, before.top->list.at(before.owner.rating_id - 1).rating);
    EXPECT_EQ(competition_manager().get_competition_points(competition_id), 130);
    // Nor has the player reached the rank that the points took him to: its completion, asked for meanwhile, no longer
    // fits as it runs again.
    EXPECT_EQ(last_refusal(), "quest 6003 is not ready");
    EXPECT_FALSE(quests_processor().get_quest_by(6003)->completed);
}

TEST_F(order_commands, refused_points_leave_the_top_and_the_standing_that_an_answer_renewed_meanwhile_stays)
{
    const std::string refusal = "server refuse military_complete_order after 1s\n"
                                "schedule military_complete_order head_with_barn=1 military_orders=1 order_index=1";
    // The server's new count, or the count that the order made with news beside it.
    const struct {
        // The first answer has a rating that differs from the order's 180. The second has the same
        // 180 and is new just by its league, so a comparison of ratings alone would take it for
        // the order's own count and take 50 off the server's. Without a league in the answer the
        // expected value is -1.
        std::string_view standing;
        amount rating;
        int league;
    } answers[] = {
        {R"({"id": 7001, "rating": 1000})", 1000, -1}, {R"({"id": 7001, "rating": 180, "league": 2})", 180, 2}};
    for (const auto& [standing, rating, league] : answers) {
        SCOPED_TRACE(standing);
        join_competition();
        const auto slot = competitions::competition_scripting().get_military_competition_data();
        ASSERT_TRUE(slot && slot->top);
        const competitions::competition_data before = *slot;
        // 50 points lift 130 to 180, past the rival with 150 and so from place 5 to 4.
        military_board()->write_board_order(1)->military_points = 50;
        play(refusal);
        ASSERT_EQ(slot->owner.rating, 180);
        ASSERT_EQ(slot->find_own_row()->rating, 180);
        // Arrives while the order is still unanswered, ahead of the refusal.
        play(fmt::format(R"(response {{"country": {{"$competitions": [{}]}}}})", standing));
        wait(millis(1000));
        settle();
        ASSERT_EQ(traced("server refused military_complete_order").size(), 1);
        EXPECT_EQ(slot->owner.rating, rating);
        EXPECT_EQ(slot->owner.league, league);
        // The answer did not bring a new top, so the own row goes back to 130 points and the place
        // to 5, while the standing keeps the server's 1000 or 180.
        EXPECT_EQ(slot->find_own_row()->rating, before.top->list.at(before.owner.rating_id - 1).rating);
        EXPECT_EQ(slot->owner.rating_id, before.owner.rating_id);
        // Both passes send the same command, so without a mark the second would count the first
        // one's refusal as well.
        mark();
    }
}

TEST_F(order_commands, a_completion_that_runs_again_after_a_refusal_beneath_it_pays_once)
{
    join_competition();
    military_order& order = *military_board()->write_board_order(1);
    order.military_points = 200;
    order.exp = 40;
    // The sums below are taken against these amounts, read before the order is completed.
    const amount exp = game().exp;
    const amount points = game().get_resource(military_points_resource);
    // Two commands are under way and the earlier one is refused after 1 s. The completion on top
    // of it then has to run again on the state beneath, and this is where it could pay a second
    // time.
    play(R"(server refuse military_get_orders after 1s
        schedule military_get_orders only_head=1 military_orders=1
        schedule military_complete_order head_with_barn=1 military_orders=1 order_index=1
        expect sent military_complete_order)");
    wait(millis(1500));
    settle();
    ASSERT_EQ(traced("server refused military_get_orders").size(), 1U);
    // The second run has to pass the rules as the first did; a refusal would show here.
    ASSERT_EQ(last_refusal(), "");
    EXPECT_TRUE(find_military_order(1)->is_empty);
    // Paid twice, the order would give 80 exp and 400 points, and the rating below would be 530.
    EXPECT_EQ(game().exp, exp + 40);
    EXPECT_EQ(game().get_resource(military_points_resource), points + 200);
    EXPECT_EQ(competitions::competition_scripting().get_military_competition_data()->owner.rating, 330);
    EXPECT_EQ(competition_manager().get_competition_points(competition_id), 330);
}

TEST_F(order_commands, a_competition_gets_no_points_in_the_second_in_which_it_ends)
{
    join_competition();
    // The competition has 3600 s left and the clock jumps by exactly that hour, to the second in
    // which nothing is left.
    play("jump 1h\nschedule military_complete_order head_with_barn=1 military_orders=1 order_index=1");
    EXPECT_EQ(competition_manager().get_competition_points(competition_id), 130);
}

TEST_F(order_commands, only_a_better_place_in_the_top_is_celebrated)
{
    join_competition();
    play("open show_orders_dialog");
    const auto slot = competitions::competition_scripting().get_military_competition_data();
    // 0 and -1 are no places, yet they are less than 5, so a plain comparison would celebrate
    // them. 5 is no change, and 4 is the one real gain.
    for (const auto& [place, is_gain] : {std::pair(0, false), {-1, false}, {5, false}, {4, true}}) {
        SCOPED_TRACE(place);
        // Put back at the start of a pass, because the one before has left its own place here.
        slot.write().owner.rating_id = 5;
        // The answer is held back for 1 s, and the script stops after 500 ms with the command
        // sent, which leaves time for a new place to arrive in between.
        play(R"(response {"country": {"military_orders": {"order": [{"item": {"type": "scout_car"}}]}}}
            server delay military_complete_order 1s
            tap do_button
            wait 500ms
            expect sent military_complete_order)");
        {
            // The server's word on the place, while the order is unanswered.
            const journal_door as_an_answer(game(), allowed_writer::answer);
            // The door lasts until the end of this block, so this write counts as part of a server
            // answer and the ones in the next pass do not.
            slot.write().owner.rating_id = place;
        }
        play(fmt::format("wait 4s\nexpect {} opened military_raiting_up_dlg", is_gain ? "" : "not"));
    }
}

TEST_F(order_commands, the_monitor_follows_the_board)
{
    // Cell 2 shows the order with index 1, the one that the storage covers.
    EXPECT_THAT(monitor(), ElementsAre("normal", "ready", "normal", "empty"));
    play("schedule military_cancel_order order_index=1");
    // The cancelled order turns from ready to normal and not to empty, and the other cells stay as
    // they were.
    EXPECT_THAT(monitor(), ElementsAre("normal", "normal", "normal", "empty"));
    // After the change of owner the four cells read empty, although no command has touched the
    // board.
    play("set owner 2002");
    EXPECT_THAT(monitor(), ElementsAre("empty", "empty", "empty", "empty"));
}

} // namespace
} // namespace city::military
