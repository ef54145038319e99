/*
 * Runs the commands that exchange items, buy competition points and report the points of a viewed
 * top, then checks what was sent to the server, which refusal was given and what barn, gold and
 * ratings hold. The fixture's scenarios set up the game, and a test adjusts that state with play()
 * before it issues a command. Commands arrive either as objects from a builder, through send(), or
 * as text in a "schedule" step. The fair's points are read both from the scripting manager's slot
 * and from the registry, and the two have to agree after a purchase fails or is undone.
 */
#include "competitions/commands/buy_competition_points_cmd.h"
#include "competitions/commands/exchange_points_cmd.h"
#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "engine/competitions/competition_registry.h"
#include "engine/model/game.h"
#include "harness/game_test.h"

namespace city::competitions {
namespace {

class competition_commands_test : public game_test {
protected:
    // The expected numbers below rest on what these scenarios leave behind, such as 100 gold and a
    // rating of 750 in competition 7101. A change to one of them can break tests that never
    // mention it.
    competition_commands_test()
    {
        play("include ../../scenarios/competitions/lantern_fair.steps");
        play("include ../../scenarios/neighborhood/clan7.steps");
        play("include ../../scenarios/competitions/glacier_expedition.steps");
    }

    // Settles before it returns, so a test can check the outcome on its next line. A refusal that
    // the server gives a second later is not waited for: the last test still reads the raised
    // rating right after this call.
    void send(vorn_command command)
    {
        schedule(std::move(command));
        settle();
    }

    // Looks the slot up at each call and dereferences it without a check, so the contest slot has
    // to be filled by then.
    static amount fair_rating() { return competition_scripting().get_factories_competition_data()->owner.rating; }
};

TEST_F(competition_commands_test, the_builders_send_their_commands)
{
    // Five exchanges at two crates each take exactly these ten, which is why the barn is expected
    // to end at 0.
    play("set barn expedition_crate 10");
    send(create_exchange_points_cmd(7021, 5));
    // Has to come before the purchase: the command is accepted only with the rating as it stands,
    // and the 300 points bought next raise it from 750 to 1050.
    competition_utils::set_view_user_top_cache(7101, 750);
    send(create_add_competition_point_cmd(7110, "fair_ribbons", 300));

    EXPECT_EQ(last_sent("exchange_points").to_text(), "exchange_id=7021 exchange_quantity=5");
    EXPECT_EQ(last_sent("set_view_user_top_cache").to_text(), "competition_id=7101 self_points=750");
    EXPECT_EQ(last_sent("buy_competition_points").to_text(), "quest_id=7110 type=fair_ribbons quantity=300");
    EXPECT_EQ(game().get_barn_items_count_by_type_name("expedition_crate"), 0);
    EXPECT_EQ(competition_scripting().get_group_rating(7201), 250);
    EXPECT_EQ(fair_rating(), 1050);
}

TEST_F(competition_commands_test, refusals)
{
    // Nine crates are one short of the ten that five exchanges need, and competition 7001 is
    // marked as calculated for the row that reports its top.
    play(R"(set barn expedition_crate 9
        response {"country": {"$competitions": [{"id": 7001, "calculated": true}]}})");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"buy_competition_points quest_id=7101 type=fair_ribbons quantity=x",
            "quantity=x is not a whole number from 0 (N)"},
        {"buy_competition_points quest_id=0 type=fair_ribbons quantity=300",
            "quest_id=0 is not a quest of the game (quest)"},
        {"buy_competition_points quest_id=7101 type=nothing quantity=300", "obj_info is empty, for: nothing"},
        {"buy_competition_points quest_id=7101 type=fieldstone quantity=300", "event_name is empty, for: fieldstone"},
        {"buy_competition_points quest_id=7999 type=fair_ribbons quantity=300",
            "quest_id=7999 is not a quest of the game (quest)"},
        {"buy_competition_points quest_id=7201 type=fair_ribbons quantity=300",
            "points type incorrect. event points type: expedition_miles"},
        {"buy_competition_points quest_id=7201 type=expedition_miles quantity=1", "buy_item_info is empty, for: "},
        {"exchange_points exchange_id=7021 exchange_quantity=-1",
            "exchange_quantity=-1 is not a whole number from 0 (N)"},
        {"exchange_points exchange_quantity=1",
            "exchange_id is left out: it names a stored item that trades by its exchange_points rolls (exchange_item)"},
        {"exchange_points exchange_id=7999 exchange_quantity=1",
            "exchange_id=7999 is not a stored item that trades by its exchange_points rolls (exchange_item)"},
        {"exchange_points exchange_id=7001 exchange_quantity=1",
            "exchange_id=7001 is not a stored item that trades by its exchange_points rolls (exchange_item)"},
        {"exchange_points exchange_id=7021 exchange_quantity=5",
            "Not enought materials in barn for expedition_crate; current =9; need = 10"},
        {"set_view_user_top_cache competition_id=7999",
            "competition_id=7999 is not a competition that the game holds (competition)"},
        {"set_view_user_top_cache competition_id=7001", "competition is calculated 7001"},
        {"set_view_user_top_cache competition_id=7101.5", "competition_id=7101.5 is not a whole number from 0 (ID)"},
        // The top sends the points that it shows the player with: the rating of the competition's own slot.
        {"set_view_user_top_cache competition_id=7101 self_points=751", "self_points 751 are not the rating 750"},
        {"set_view_user_top_cache competition_id=7101", "self_points  are not the rating 750"},
    };
    // The state is not reset between rows, so a command that slipped through would also disturb
    // the rows after it.
    for (const auto& [command, refusal] : cases) {
        play(fmt::format("schedule {}", command));
        EXPECT_EQ(last_refusal(), refusal) << command;
    }
    // Refusals must cost nothing: after all the rows nothing was sent, and the gold and the nine
    // crates are untouched.
    play("expect not sent\nexpect gold 100\nexpect barn expedition_crate 9");
}

TEST_F(competition_commands_test, an_exchange_that_takes_nothing_is_made_as_often_as_an_investment_says)
{
    // Each exchange gives 10 miles and takes nothing; an investment is the event's 5 exchanges, and no more.
    play(R"(type expedition_crate {"type_id": 7021, "is_material": true, "drops": {"exchange_points": [
        {"roll": 0, "items": {"expedition_miles": 10}}]}})");
    send(create_exchange_points_cmd(7021, 5));
    EXPECT_EQ(last_sent("exchange_points").to_text(), "exchange_id=7021 exchange_quantity=5");
    EXPECT_EQ(competition_scripting().get_group_rating(7201), 250);

    // With no materials to run out of, the investment's limit alone stops this. Ten miles for each
    // of 10^18 exchanges would be 10^19, more than a signed 64-bit number holds, so the quantity
    // has to be refused before it is multiplied out.
    play("schedule exchange_points exchange_id=7021 exchange_quantity=1000000000000000000");
    EXPECT_EQ(last_refusal(), "wrong exchange_quantity:1000000000000000000 needed:5");
    EXPECT_EQ(competition_scripting().get_group_rating(7201), 250);
}

TEST_F(competition_commands_test, points_bought_by_the_billion_are_bought_at_once)
{
    // Ten billion units of gold make up what the state says is missing; each unit gives a hundred ribbons.
    play(R"(state {"country": {"gold": 10000000000, "quests": {"7101": {"time_left": 259200}},
        "$competitions": [{"id": 7101, "rating": -999999999000, "league": 0}]}})");
    // A trillion ribbons at 100 a unit are ten billion units, which use up all the gold at one
    // gold each. The rating goes from -999,999,999,000 to 1,000. Work done unit by unit would take
    // ten billion passes here.
    send(create_add_competition_point_cmd(7101, "fair_ribbons", 1'000'000'000'000));
    play("expect sent buy_competition_points\nexpect gold 0");
    EXPECT_EQ(competition_manager().get_competition_points(7101), 1'000);
}

TEST_F(competition_commands_test, points_are_sold_up_to_the_last_second)
{
    // One second past the end the purchase is refused, while at exactly 0 seconds left it still
    // goes through.
    play(R"(response {"country": {"quests": {"7101": {"time_left": -1}}}})");
    send(create_add_competition_point_cmd(7101, "fair_ribbons", 300));
    // The steps run in order, so the check covers the first command before the response gives the
    // quest its last second back.
    play(R"(expect not sent
        response {"country": {"quests": {"7101": {"time_left": 0}}}})");
    send(create_add_competition_point_cmd(7101, "fair_ribbons", 300));
    play("expect sent buy_competition_points");
}

TEST_F(competition_commands_test, a_bundle_without_states_drops_or_a_buy_roll_is_refused)
{
    // No drops: the type has no states; empty drops: its first state drops nothing.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "ost is null"},
        {R"(, "drops": {})", "first_state is null"},
        {R"(, "drops": {"put": {"coins": 1}})", "action_rolls is null"},
    };
    for (const auto& [drops, refusal] : cases) {
        // Doubled braces are literal ones for fmt. The fragment carries its own leading comma and
        // is put straight after the exchange rate, so the result stays valid JSON.
        play(fmt::format(R"(type fair_ribbons_bundle {{"type_id": 7011, "exchange_rate": 100{}}})", drops));
        expect_refused("buy_competition_points quest_id=7101 type=fair_ribbons quantity=300", refusal);
    }
}

TEST_F(competition_commands_test, a_purchase_that_fails_halfway_gives_no_points)
{
    // Three hundred ribbons take three bundles at 40 gold, 120 in all, against 100 gold in hand.
    // Two bundles could be paid for, so the test fails if the cost or the points of those two stay
    // behind.
    play(
        R"(type fair_ribbons_bundle {"type_id": 7011, "exchange_rate": 100, "drops": {"buy": {"gold": -40, "fair_ribbons": 100}}})");
    send(create_add_competition_point_cmd(7101, "fair_ribbons", 300));

    play("expect not sent\nexpect gold 100");
    EXPECT_EQ(competition_manager().get_competition_points(7101), 750);
    EXPECT_EQ(fair_rating(), 750);
}

TEST_F(competition_commands_test, points_that_the_server_refuses_leave_the_ratings)
{
    play("server refuse buy_competition_points after 1s");
    // The points count at once, before the server has answered, hence 1050 here. The refusal a
    // second later has to take the 300 back from the slot and from the registry alike.
    send(create_add_competition_point_cmd(7101, "fair_ribbons", 300));
    EXPECT_EQ(fair_rating(), 1050);
    wait(millis(1000));
    settle();
    EXPECT_EQ(fair_rating(), 750);
    EXPECT_EQ(competition_manager().get_competition_points(7101), 750);
}

} // namespace
} // namespace city::competitions
