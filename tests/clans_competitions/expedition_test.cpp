/*
 * Drives a camp on the city field and its reward window through scripted game steps. The fixture's
 * constructor plays the shared scenario, adds quest states and places the camp as object 9900. A
 * test then lays its own state over that, taps the camp or schedules an exchange, and checks the
 * widgets, the sent command or the barn. A clan's points have to be in the state before the tap,
 * because the window is opened on them.
 */
#include "clans_competitions/expedition/clans_expedition_place.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/scene/action.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city::clans_competitions {
namespace {

class expedition_test : public game_test {
protected:
    // The preparation goes to the base constructor, which ends before the steps below are played,
    // so a device choice is already made when the scenario loads.
    explicit expedition_test(std::string_view preparation = "") : game_test(preparation)
    {
        play(R"(
            include ../../scenarios/clans_competitions/competitions.steps
            state {"country": {"quests": {"7250": {"time_left": 36000}, "7260": {"time_left": 36000}, "7261": {"quest_ready": true}}}}
            place clan_expedition_camp id=9900 x=30 y=30)");
    }

    // Looks the object up anew on each call, so no reference is kept between steps. The cast to a
    // reference throws std::bad_cast if object 9900 has a scripting object of another class, which
    // fails the test at once.
    clans_expedition_place& camp()
    {
        return dynamic_cast<clans_expedition_place&>(field().get_object_by_id(9900)->scripting_object());
    }
};

class expedition_hdpi_test : public expedition_test {
protected:
    expedition_hdpi_test() : expedition_test("device hdpi") {}
};

TEST_F(expedition_hdpi_test, the_status_image_says_where_and_whether_rewards_wait)
{
    EXPECT_TRUE(has_not_taken_rewards(7250));
    // The name is put together from the room, the reward mark and the device suffix. Without a
    // room number it is `bubble_1`; room 104 is put in before the mark, giving `bubble_104_1`. The
    // `@2x` ending comes with the hdpi device of this fixture.
    EXPECT_EQ(camp().get_status_image_path_impl(0), "clans_expedition_bubble_1@2x");
    game().room_id = 104;
    EXPECT_EQ(camp().get_status_image_path_impl(0), "clans_expedition_bubble_104_1@2x");
}

// The parameters carry data both ways: the point goes in, and the event id comes back in
// `int_value`, so it is read after the call. A point one unit to the side already misses the
// image, and null parameters are answered with `action_non` as well.
TEST_F(expedition_test, only_a_tap_on_the_status_image_opens_the_window)
{
    vorn_action_params params{.point = field().get_object_by_id(9900)->position};
    EXPECT_EQ(camp().get_default_action(&params), action_show_clans_expedition_dlg);
    EXPECT_EQ(params.int_value, 7250);
    vorn_action_params beside{.point = field().get_object_by_id(9900)->position + vector2{1, 0}};
    EXPECT_EQ(camp().get_default_action(&beside), action_non);
    EXPECT_EQ(camp().get_default_action(nullptr), action_non);
    EXPECT_FALSE(camp().is_monetization_bubble_enabled());
}

// Object 9901 has the camp's class but a type that names no event. The queries must then give
// their neutral answers: false, an empty image name and `action_non`, even for a tap at the
// object's own position.
TEST_F(expedition_test, a_camp_without_its_event_is_a_plain_object)
{
    play(R"(type bare_camp {"type_id": 7251, "kind": "vorn_city_object_base", "object_class": "clans_expedition_place"}
        place bare_camp id=9901 x=40 y=40)");
    auto& bare = dynamic_cast<clans_expedition_place&>(field().get_object_by_id(9901)->scripting_object());
    EXPECT_FALSE(bare.is_expedition_available());
    EXPECT_EQ(bare.get_status_image_path_impl(0), "");
    vorn_action_params params{.point = field().get_object_by_id(9901)->position};
    EXPECT_EQ(bare.get_default_action(&params), action_non);
    EXPECT_FALSE(bare.is_single_click_action(action_non));
}

// The ladder of the first league's camps needs 100 and 250 points; each case opens the window on the clan's points.
TEST_F(expedition_test, the_ladder_marks_the_reached_step_and_fills_the_half_in_which_the_points_lie)
{
    struct ladder_case {
        int points;
        std::string_view expected;
    };
    // The steps at 100 and 250 points give the bounds for the widths. With 60 points the clan is
    // 10 past the middle of the first way, which lies at 50, and the left half shows 17.2; at
    // exactly 50 it is still hidden. With 100 points the second step's left half is hidden too, as
    // the middle between 100 and 250 is 175.
    const ladder_case cases[] = {
        // Below the first step: nothing reached, the first step shows the points; its left half fills only past
        // the middle.
        {50, R"(expect widget clans_expedition_rewards_page_cell_1/cell_top image_name=shewron_blue
                expect widget clans_expedition_rewards_page_cell_1/progress_label caption=50
                expect hidden clans_expedition_rewards_page_cell_1/progress_bg_fill_left
                expect hidden congratulation_label)"},
        {60, R"(expect widget clans_expedition_rewards_page_cell_1/progress_bg_fill_left visible=true width=17.2)"},
        // A clan with no points yet still reads 0 beside the first step.
        {0, R"(expect widget clans_expedition_rewards_page_cell_1/progress_label visible=true caption=0)"},
        // Exactly the points of a step reach it; the way to the next step is filled in part from there.
        {100, R"(expect widget clans_expedition_rewards_page_cell_1/cell_top image_name=shewron_green
                 expect widget clans_expedition_rewards_page_cell_1/progress_bg_fill_right visible=true source_type=fully width=0
                 expect widget clans_expedition_rewards_page_cell_2/cell_top image_name=shewron_blue
                 expect widget clans_expedition_rewards_page_cell_2/progress_label caption=100
                 expect hidden clans_expedition_rewards_page_cell_2/progress_bg_fill_left)"},
        // The last step: the earlier one is grey and full, the last one's right half stays empty far below the
        // bound, and the congratulation replaces the score text.
        {250, R"(expect widget clans_expedition_rewards_page_cell_1/cell_top image_name=shewron_grey
                 expect visible clans_expedition_rewards_page_cell_1/progress_bg_fill_right
                 expect widget clans_expedition_rewards_page_cell_2/cell_top image_name=shewron_green
                 expect hidden clans_expedition_rewards_page_cell_2/progress_bg_fill_right
                 expect visible congratulation_label
                 expect hidden score_container/clan_exp_info_label)"},
    };
    for (const auto& [points, expected] : cases) {
        SCOPED_TRACE(points);
        // The window of the case before is closed first; otherwise it would still be open, with
        // the old points, when the camp is tapped again.
        framework().windows().close_all_modals();
        // Doubled braces are literal ones for fmt, and the single pair takes the points. The
        // expected steps are played apart from this text, so their braces need no doubling.
        play(fmt::format(R"(state {{"country": {{"$group_competitions": [{{"id": 7260, "rating": 30, "group_rating": {},
                 "league": 0, "group": 4}}]}}}}
            tap-object 9900
            expect window clans_expedition_dlg)",
            points));
        play(expected);
    }
}

// The command carries the number of exchanges, not of coins. Three exchanges at two coins make the
// 6 in the caption, `exchange_quantity` is 3, and the barn goes from 8 coins to 2.
TEST_F(expedition_test, an_investment_sends_its_count_of_exchanges_and_takes_what_it_shows)
{
    // Two coins an exchange, three exchanges an investment.
    play(
        R"(type ancient_coin {"type_id": 7270, "description": "Ancient coin", "shop_image_path": "material_ancient_coin",
            "is_material": true, "drops": {"exchange_points": {"ancient_coin": -2, "expedition_miles": 5}}}
        state {"country": {"$group_competitions": [{"id": 7260, "rating": 30, "group_rating": 150, "league": 0, "group": 4}]}}
        set barn ancient_coin 8
        tap-object 9900
        expect widget clan_exp_buy_label caption="Enclose {custom_icon} 6"
        expect widget clan_exp_enclose_button active=true
        tap clan_exp_enclose_button
        expect sent exchange_points exchange_id=7270 exchange_quantity=3
        expect barn ancient_coin 2)");
}

// Schedules the command directly, without the button, so the command's own checks have to refuse
// it. A refusal must leave no trace: nothing is sent and the 20 coins stay. The accepted
// investment at the end takes one coin an exchange, 20 - 3 = 17.
TEST_F(expedition_test, an_investment_is_taken_only_as_the_invest_button_offers_it)
{
    // The player's clan takes part with 150 points; the event's cap is 1000, an investment is 3 exchanges of a coin.
    constexpr std::string_view taking_part =
        R"({"country": {"$group_competitions": [{"id": 7260, "rating": 30, "group_rating": 150, "league": 0, "group": 4}]}})";
    // Pairs a setting with the exact refusal it must cause. A quantity of 20 is refused just like
    // 2, so a multiple or a larger investment does not pass either. The last case empties the list
    // of clans, which is why the clan's steps are included again before the accepted investment.
    const std::pair<std::string, std::string_view> cases[] = {
        {R"(state {"country": {"$group_competitions": [], "$neighborhood_competitions": []}})",
            "no neighborhood expedition runs for ancient_coin"},
        {R"(state {"country": {"$group_competitions": [], "$neighborhood_competitions": [{"id": 7260, "league": 0}]}})",
            "neighborhood takes no part in expedition 7260"},
        {R"(state {"country": {"$group_competitions": [{"id": 7260, "rating": 30, "group_rating": 1000, "league": 0, "group": 4}]}})",
            "neighborhood points 1000 have reached the cap 1000"},
        {fmt::format("state {}\nschedule exchange_points exchange_id=7270 exchange_quantity=2", taking_part),
            "wrong exchange_quantity:2 needed:3"},
        {fmt::format("state {}\nschedule exchange_points exchange_id=7270 exchange_quantity=20", taking_part),
            "wrong exchange_quantity:20 needed:3"},
        {fmt::format("state {}\nstate {{\"country\": {{\"neighborhoods\": {{\"$joined\": \"\", \"$text\": []}}}}}}",
             taking_part),
            "no own neighborhood to invest ancient_coin for"},
    };
    for (const auto& [setting, refusal] : cases) {
        play(fmt::format("set barn ancient_coin 20\n{}", setting));
        // A setting that schedules its own exchange brings a wrong quantity. The others get the
        // right quantity of 3 here, so that the setting alone can be the reason for the refusal.
        if (setting.find("schedule") == std::string::npos)
            play("schedule exchange_points exchange_id=7270 exchange_quantity=3");
        EXPECT_EQ(last_refusal(), refusal) << setting;
        play("expect not sent exchange_points\nexpect barn ancient_coin 20");
    }

    // The button's own investment, in a clan that takes part, below the cap.
    play(fmt::format(R"(include ../../scenarios/neighborhood/clan7.steps
        state {}
        schedule exchange_points exchange_id=7270 exchange_quantity=3
        expect sent exchange_points exchange_id=7270 exchange_quantity=3
        expect barn ancient_coin 17)",
        taking_part));
}

// The barn holds 20 coins, far more than an investment takes, so a lack of coins cannot be what
// turns the button off. Points equal to the cap count as having reached it.
TEST_F(expedition_test, the_invest_button_is_inactive_at_the_clans_cap)
{
    play(
        R"(state {"country": {"$group_competitions": [{"id": 7260, "rating": 30, "group_rating": 1000, "league": 0, "group": 4}]}}
        set barn ancient_coin 20
        tap-object 9900
        expect widget clan_exp_enclose_button active=false)");
}

// The window is opened by name instead of through the camp, so no event id is handed over. It must
// log the error and not stay open.
TEST_F(expedition_test, without_an_event_id_the_window_ends_at_once)
{
    play(R"(open clans_expedition_dlg
        expect log "[clans_expedition_dlg] [on_init_dialog] error: wrong event_id"
        expect not window clans_expedition_dlg)");
}

} // namespace
} // namespace city::clans_competitions
