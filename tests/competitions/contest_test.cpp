/*
 * Covers the contest around the fair residence: the text form of bought materials, whether the
 * contest runs, putting an order, its confirmation window, the top table and the reward ladder.
 * Tests on game_test load the craft_fair state or a variation of it and then send steps; a put is
 * judged by points, gold and stock afterwards, so a refusal must leave these as they were. The
 * plain tests work on values alone. slot_with_ratings() builds a top without a server answer.
 */
#include "competitions/contest/contest_utils.h"
#include "competitions/contest/factories_competition_residence.h"
#include "competitions/contest/residence_orders_page.h"
#include "competitions/contest/residence_rewards_page.h"
#include "competitions/top/competition_top_table.h"
#include "engine/commands/command.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "support/error.h"

namespace city::competitions::contest {
namespace {

// The contest has 259200 seconds left, three days, and starts from 60 points; both numbers return
// in the tests below.
constexpr std::string_view craft_fair = R"(state {"country": {"quests": {"7451": {"time_left": 259200}},
    "$competitions": [{"id": 7451, "rating": "60", "league": 0, "global": 0}]}})";

using contest_test = game_test;

TEST(buy_materials, reads_quoted_and_bare_names_and_writes_the_quoted_form)
{
    const std::vector<buy_material> two{{"fair_lamp", 2}, {"fair_cake", 13}};
    // The reader is lenient about form: names may lack quotes, and empty entries between or after
    // commas are skipped. It is strict about content: a missing colon, a word or a fraction as the
    // count throws.
    EXPECT_EQ(parse_buy_materials(R"({"fair_lamp":2,"fair_cake":13})"), two);
    EXPECT_EQ(parse_buy_materials(R"({fair_lamp:2,"fair_cake":13})"), two);
    EXPECT_EQ(parse_buy_materials(R"({"fair_lamp":2,,"fair_cake":13,})"), two);
    EXPECT_TRUE(parse_buy_materials("{}").empty());
    EXPECT_TRUE(parse_buy_materials("").empty());
    // The writer quotes each name and keeps the order, so its text reads back as the same list.
    EXPECT_EQ(write_buy_materials(two), R"({"fair_lamp":2,"fair_cake":13})");
    EXPECT_EQ(write_buy_materials({}), "{}");
    EXPECT_THROW(parse_buy_materials(R"({"fair_lamp"2})"), error);
    EXPECT_THROW(parse_buy_materials(R"({"fair_lamp":two})"), error);
    // A negative count would pay the player for what is bought.
    EXPECT_THROW(parse_buy_materials(R"({"fair_lamp":-2})"), error);
    EXPECT_THROW(parse_buy_materials(R"({"fair_lamp":1.5})"), error);
}

TEST(buy_materials, only_short_items_are_bought)
{
    const object_info lamp("fair_lamp", json_value::object().view());
    const object_info cake("fair_cake", json_value::object().view());
    // Each record holds the item, the stored count and the needed count. Lamps at 0 of 2 lack 2;
    // cakes at 3 of 3 lack none; 5 lamps for 2 must not yield a count of -3.
    const std::vector<order_item_record> items{{&lamp, 0, 2}, {&cake, 3, 3}, {&lamp, 5, 2}};
    EXPECT_EQ(missing_items(items), (std::vector<buy_material>{{"fair_lamp", 2}}));
}

TEST_F(contest_test, the_contest_runs_while_its_competition_is_active_and_not_over)
{
    EXPECT_FALSE(is_competition_active("craft_fair"));
    play(craft_fair);
    EXPECT_TRUE(is_competition_active("craft_fair"));
    EXPECT_FALSE(is_competition_active("lantern_fair"));
    // There is time left here, but a calculated result ends the contest on its own.
    play(R"(state {"country": {"$competitions": [{"id": 7451, "rating": "60", "league": 0, "calculated": true}]}})");
    EXPECT_FALSE(is_competition_active("craft_fair"));
    // The record comes without the calculated flag, and the three days use up time_left, so now
    // the clock alone ends it.
    play("state {\"country\": {\"$competitions\": [{\"id\": 7451, \"league\": 0}]}}\njump 3d");
    EXPECT_FALSE(is_competition_active("craft_fair"));
}

TEST_F(contest_test, an_icon_needs_its_key)
{
    EXPECT_EQ(get_competition_icon("competition_points_icon"), "fair_star_icon");
    EXPECT_EQ(get_competition_icon("no_such_icon"), "");
    EXPECT_EQ(get_competition_icon(""), "");
    play("device tablet");
    // A tablet adds _ipad to the icon's name, but only to one that was found: an unknown key stays
    // empty rather than turning into a bare suffix.
    EXPECT_EQ(get_competition_icon("competition_points_icon"), "fair_star_icon_ipad");
    EXPECT_EQ(get_competition_icon("no_such_icon"), "");
}

TEST_F(contest_test, a_put_pays_the_short_items_and_applies_the_multiplied_points)
{
    // gold is the stock before the put, points the total after it. is_done tells whether the put
    // goes through and the gold is spent.
    struct put_case {
        std::string_view multiplier;
        amount gold;
        std::string_view buy;
        bool is_done;
        amount points;
    };
    // Two lamps cost 6 gold and the order brings 15 points: 60 + 15 * 2 = 90, and 60 + 15 * 1.5 =
    // 82.5 is cut to 82. Refused are 5 gold, an empty list while lamps are short, and 2^62 lamps,
    // whose price at 3 each exceeds a signed 64-bit number and must not wrap into one that can be
    // paid. The last multiplier would bring 1,500,000 points.
    for (const put_case& each : {
             put_case{"2", 6, R"({"fair_lamp":2})", true, 90},
             put_case{"1.5", 6, R"({"fair_lamp":2})", true, 82},
             put_case{"1", 5, R"({"fair_lamp":2})", false, 60},
             put_case{"1", 0, "{}", false, 60},
             put_case{"1", 6, R"({"fair_lamp":4611686018427387904})", false, 60},
             // Past our bound of a million points for one order, the multiplier from outside is refused.
             put_case{"100000", 6, R"({"fair_lamp":2})", false, 60},
         }) {
        SCOPED_TRACE(each.multiplier);
        // Loaded again on each turn, which puts the rating back to 60 after a put that went
        // through.
        play(craft_fair);
        // The multiplier arrives as text in an action that began ten seconds ago and runs for an
        // hour. Ribbon is in stock, so lamps are the one item to buy.
        play(fmt::format(R"(place fair_residence_1 id=9001 state=working
            set barn fair_ribbon_roll 1
            set barn fair_lamp 0
            set gold {}
            response {{"country": {{"$competition_actions": {{"7451": [
              {{"start_date": -10, "end_date": "3600", "multiply_points": "{}"}}]}}}}}}
            schedule put item_id=9001 klass=fair_order_lamps buy_materials={})",
            each.gold, each.multiplier, each.buy));
        EXPECT_EQ(competition_manager().get_competition_points(7451), each.points);
        EXPECT_EQ(game().gold, each.is_done ? 0 : each.gold);
        // Frees the id 9001 for the next turn's residence.
        play("remove 9001");
    }
}

TEST_F(contest_test, a_residence_at_rest_takes_no_order)
{
    play(craft_fair);
    // The barn holds what the order takes, so the standby state is the one reason left to refuse.
    play(R"(place fair_residence_1 id=9001 state=standby
        set barn fair_lamp 2
        set barn fair_ribbon_roll 1
        schedule put item_id=9001 klass=fair_order_lamps buy_materials={})");
    EXPECT_TRUE(logged("local_proc_put: invalid object state 2, object id 9001"));
    EXPECT_EQ(game().get_barn_items_count_by_type_name("fair_lamp"), 2);
}

TEST_F(contest_test, a_residence_takes_only_its_own_orders)
{
    play(craft_fair);
    // The coins are there to show a charge: the refusal has to come before anything is paid.
    play(R"(place fair_residence_1 id=9001 state=working
        set coins 100
        schedule put item_id=9001 klass=bake_bread buy_materials={})");
    EXPECT_TRUE(logged("local_proc_put: Contract is not the residence's: bake_bread"));
    EXPECT_EQ(game().coins, 100);
}

TEST_F(contest_test, the_confirmation_prices_only_the_short_items_that_it_shows)
{
    // Four required items, in the order of their names, for a window of three slots: the cake is stored, and the
    // ribbon, which has no slot, is neither shown nor bought, and so not priced either. Without its orders page the
    // window has no put to ask the rules of, and buys nothing.
    play("set barn fair_cake 1\nset gold 100");
    auto& infos = framework().object_factory();
    // By name the required items are cake, flag, lamp and ribbon, so the flag at 5 gold takes the
    // second slot.
    infos.add_object_type(
        "fair_flag", *json_value::parse(R"({"type_id": 7413, "is_material": true, "cost_buy_real": 5})"));
    const object_info& order = infos.add_object_type(
        "fair_order_stalls", *json_value::parse(R"({"type_id": 7423, "drops": {"put": {"fair_lamp": -2, "fair_cake": -1,
            "fair_ribbon_roll": -1, "fair_flag": -1, "fair_stars": 5}}})"));
    bool is_confirmed = false;
    // Stands for the missing orders page: there is no put command to give.
    const auto no_page = [] { return std::optional<vorn_command>(); };
    show_dialog(order_info_dlg_name, order_info_dlg_params{&order, [&is_confirmed] { is_confirmed = true; }, no_page});
    // The price is one flag at 5 plus two lamps at 3, which makes 11. With 100 gold in hand the
    // button is not inactive for want of money.
    play(R"(expect hidden order_item1
        expect text x1 order_item2/count
        expect text x2 order_item3/count
        expect widget action_button_label caption="Buy for {tb_icon} 11"
        expect widget action_button active=false
        try-tap action_button)");
    EXPECT_FALSE(is_confirmed);
}

competition_slot slot_with_ratings(const std::vector<amount>& ratings, amount place_points)
{
    // min_points_for_reward sets where the marker stands. The top has to be created before ratings
    // are added, as a fresh record may have none.
    competition_slot slot = create_competition_data("factories_competition", "1001");
    competition_data& record = slot.write();
    record.min_points_for_reward = place_points;
    record.top.emplace();
    for (const amount rating : ratings)
        record.top->list.emplace_back(json_value::parse(fmt::format(R"({{"rating": {}}})", rating))->view());
    return slot;
}

TEST_F(contest_test, the_contest_top_has_one_marker_below_the_last_row_that_reaches_it)
{
    struct shown {
        int marker;
        int cells;
        std::string labels; ///< The place of each cell, "-" for the marker.
    };
    const auto show = [](const std::vector<amount>& ratings, amount place_points) {
        competition_top_table table({.cell_layout = "factories_competition_top_cell",
                                        .config = [] { return nullptr; },
                                        .points_cup = [] { return std::string(); },
                                        .place_cup = [](int) { return std::string(); },
                                        .has_progress_marker = false},
            [] { return false; });
        // The slot is set before the list takes its cells from the table, so the one update below
        // already builds the full content.
        table.set_slot(slot_with_ratings(ratings, place_points));
        const list_widget list(
            framework().windows().desktop().create_child("factories_competition_top_page").child("competition_table"));
        list.set_delegate(table.cells());
        list.update_content();
        std::string labels;
        // A cell carries both a marker and a user part; which one is visible tells what it stands
        // for.
        for (int index = 0; index < list.cell_count(); ++index)
            labels += list.cell(index).find_child("progres_reward_cell").visible()
                ? "-"
                : list.cell(index).find_child("user_cell").find_child("friend_place_label").caption();
        return shown{table.min_points_for_reward_position(), list.cell_count(), labels};
    };
    // The marker's position counts from 1. For 50 points three rows qualify, so it stands in cell
    // 4; for 500 none does and it leads. For 20 the last row qualifies by equality, so the marker
    // closes the table, as it does for 0.
    const std::vector<amount> five{100, 80, 60, 40, 20};
    for (const auto& [place_points, marker, labels] : {std::tuple(50, 4, "123-45"), std::tuple(500, 1, "-12345"),
             std::tuple(0, 6, "12345-"), std::tuple(20, 6, "12345-")}) {
        SCOPED_TRACE(place_points);
        const shown table = show(five, place_points);
        EXPECT_EQ(table.marker, marker);
        EXPECT_EQ(table.cells, 6);
        EXPECT_EQ(table.labels, labels);
    }
}

TEST_F(contest_test, the_ladder_is_sorted_by_points_and_ends_before_a_reward_that_cannot_be_shown)
{
    // Sorted, the steps are 70, 150, 300, 400 and 500. Quest 1 of the 400 step does not exist, so
    // the ladder stops there, and the 500 step is dropped although its quest 7460 is known.
    play(R"(state {"country": {"quests": {"7451": {"time_left": 259200}},
        "$competitions": [{"id": 7451, "rating": "160", "league": 0, "in_rewards": [
          {"points": 300, "quest_id": 7462}, {"points": 70, "quest_id": 7460, "is_taken": true},
          {"points": 150, "quest_id": 7461}, {"points": 400, "quest_id": 1}, {"points": 500, "quest_id": 7460}]}]}})");
    double points = 0;
    const auto ladder = fill_rank_vector(7451, points);
    EXPECT_EQ(points, 160);
    // Stops the test on a wrong size, since the lines below index the ladder.
    ASSERT_EQ(ladder->size(), 3u);
    EXPECT_EQ((*ladder)[0].type_name, "fair_lamp");
    EXPECT_TRUE((*ladder)[0].taken);
    EXPECT_EQ((*ladder)[1].achieve_points_value, 150);
    EXPECT_EQ((*ladder)[2].type_name, "fair_carousel");
    EXPECT_TRUE(logged("fill_rank_vector() quest is nil"));

    points = 0;
    // An unknown competition still gives a ladder, an empty one, and leaves the points at 0.
    EXPECT_TRUE(fill_rank_vector(4711, points)->empty());
    EXPECT_EQ(points, 0);
}

} // namespace
} // namespace city::competitions::contest
