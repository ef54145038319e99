/*
 * Drives the league page of the competitions window through scripted steps and checks what it
 * draws: banners, plate sizes, the lines between the rows, clan cells and tablet pictures. A test
 * first plays the state and, where it needs a ranking of its own, the answer to get_top; only then
 * does it tap the button that opens the window, because opening is what asks for the ranking.
 * Expectations are mostly step text on widget paths, and the fixture hands out the page object
 * where its data has to be looked at directly. In the state_settings of an answer, the league is
 * the index into each list.
 */
#include "clans_competitions/dialogs/clans_competitions_dlg.h"
#include "clans_competitions/dialogs/league_table_page.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city::clans_competitions {
namespace {

/// A running competition of the own clan 7, in a league, with or without the player's own part in it. The season of
/// the competitions 57 to 60 doubles the points of the 59th.
std::string competition_state(int league, bool takes_part, int number = 58)
{
    // The text goes through fmt, so the braces of the JSON are doubled and only {0}, {1} and {2}
    // are filled in. With a part taken, {2} becomes the player's record under the competition's
    // number; without it user_datas stays an empty object, which is the state of a player who
    // joined late. The clan's 250 points stand in groups_datas, apart from the player's own 25.
    return fmt::format(R"(include ../../../scenarios/neighborhood/clan7.steps
        state {{"country": {{"competitions_of_neighborhoods": {{"$text": {{
          "states": {{"{0}": {{"cn_number": {0}, "state": 0, "end_date_left": 86400}}}},
          "groups_datas": {{"{0}": {{"cn_group": 4, "cn_league": {1}, "rating_exp": 250, "neighborhood_id": "7"}}}},
          "user_datas": {{{2}}}, "seasons": [2]}}}}}}}})",
        number, league,
        takes_part ? fmt::format(R"("{0}": {{"cn_number": {0}, "rating_exp": 25, "neighborhood_id": "7"}})", number)
                   : "");
}

// The fixture opens nothing by itself: the window appears when a test calls open_window or taps
// the button, so states and answers can be laid down first.
class league_table_page_test : public game_test {
protected:
    // The preparation goes to game_test and so takes effect before the steps of the test body; the
    // tablet fixture sets its device this way.
    explicit league_table_page_test(std::string_view preparation = "") : game_test(preparation) {}

    // The preparation is played before the tap, so that the state is there when the window opens.
    // A test that also needs an http answer plays its steps itself, with the tap as the last
    // action.
    void open_window(std::string_view preparation = "")
    {
        play(preparation);
        play("tap clans_competitions_hud_button/clans_competitions_button");
    }

    league_table_page& page() const
    {
        // The window must be open here, since the pointer is used unchecked. The cast to a
        // reference throws std::bad_cast when the tab holds another kind of page, so a wrong tab
        // ends the test instead of passing unnoticed.
        auto* window = desktop().find_child("ui_clans_competitions_dlg").scripting_object<clans_competitions_dlg>();
        return dynamic_cast<league_table_page&>(*window->page(competitions_tab::league));
    }
};

TEST_F(league_table_page_test, without_a_competition_only_the_waiting_banner_shows_and_nothing_is_asked)
{
    // The window is opened by name here, not by its button. Both maps are empty, so there is no
    // group whose ranking could be asked for, and the last step checks that no get_top request
    // went out.
    play(R"(include ../../../scenarios/neighborhood/clan7.steps
        state {"country": {"competitions_of_neighborhoods": {"$text": {"states": {}, "groups_datas": {}}}}}
        open ui_clans_competitions_dlg
        expect visible main/bevel_waiting
        expect visible main/bevel_waiting/timeout_bg
        expect text "Get state experience points" main/bevel_waiting/comp_timeout_tape_label
        expect hidden main/main_plate
        expect hidden main/timer_container
        expect not line "command=get_top")");
    EXPECT_EQ(page().table_data().all_top_list.size(), 0U);
}

TEST_F(league_table_page_test, a_player_who_joined_late_sees_the_group_under_a_banner)
{
    // The banner's 60 and the chest bank's 90 come off the table.
    open_window(competition_state(2, false));
    // With the chest bank alone the plate is 250 high; the banner's 60 leave 190. The table inside
    // is 20 less high than its plate, so it goes from 230 to 170 and both have to shrink together.
    play(R"(expect visible main/lock_current_competition
        expect text "You joined the staff after the start" main/without_competition_caption
        expect widget main/neighborhoods_table_plate rect="20,150,860,190"
        expect widget main/neighborhoods_table rect="30,30,840,170"
        expect widget main/lock_current_competition rect="20,110,860,60"
        expect visible main/neighborhood_cell_15/own_user_info_bg)");
}

TEST_F(league_table_page_test, the_table_makes_room_for_the_chest_bank_once)
{
    open_window(R"(include ../../../scenarios/clans_competitions/competitions.steps
        include ../../../scenarios/neighborhood/chest_bank_full.steps)");
    // The same three sizes are expected before and after the notification, so they are kept in one
    // text.
    const std::string_view made_room = R"(expect widget main/neighborhoods_table_plate rect="20,110,860,250"
        expect widget main/neighborhoods_table rect="30,30,840,230"
        expect widget main/lock_current_competition rect="20,110,860,60")";
    play(made_room);
    // A repeated notification must not take the room again: a second cut of 90 would leave the
    // plate 160 high instead of 250.
    play("notify chest_bank_provider on_chest_bank_state_changed 0");
    play(made_room);
    EXPECT_TRUE(page().chest_bank_cell_visible());
}

TEST_F(league_table_page_test, an_ended_competition_shows_the_compiling_banner_once)
{
    open_window("include ../../../scenarios/clans_competitions/competitions.steps");
    // The checks before the jump show that the time is visible while the competition runs, so the
    // widgets hidden afterwards are a change and not the starting state. Two days lead past the
    // end, and the second after that gives the page time to react.
    play(R"(wait 1s
        expect visible main/time_bg
        expect hidden main/competition_end
        jump 2d
        wait 1s
        expect visible main/main_plate/timeout_bg
        expect text "The rating is compiled, please wait" main/main_plate/comp_timeout_tape_label
        expect visible main/competition_end
        expect hidden main/time_bg
        expect hidden main/gold_week_plate)");
    EXPECT_TRUE(page().is_competition_over_shown());
}

TEST_F(league_table_page_test, in_the_last_league_no_clan_records_are_asked)
{
    play(competition_state(7, true));
    // The numbers 0 to 6 only fill the entries of the lower leagues, which puts the settings of
    // league 7 at index 7. The answer is set before the tap, and the last step looks for the
    // request that would name the clans by neighborhood_ids.
    play(R"(http answer get_top {"expire": 600, "top_list": [{"neighborhood_id": 7, "rating_exp": 10},
            {"neighborhood_id": 301, "name": "Upper Ford", "rating_exp": 5}],
          "state_settings": {"leagues_conditions": [0, 1, 2, 3, 4, 5, 6, {"min_points_for_place": 1,
            "min_conditions": [{"min_points": 1}]}], "rewards_for_leagues": [0, 1, 2, 3, 4, 5, 6,
            [{"min_group_place": 1, "max_group_place": 1, "user_rewards": {}}]]}}
        tap clans_competitions_hud_button/clans_competitions_button
        expect widget main/league_name_label caption="League7 name"
        expect not line "neighborhood_ids=")");
    // Both clans of the answer are in the table although no records were asked for them.
    EXPECT_EQ(page().table_data().clans.size(), 2U);
    // The stay line of the last league names no condition, in the middle; there is no move-on line.
    play(R"(expect widget main/neighborhoods_table/8/next_league_center caption="Stay in the league"
        expect hidden main/neighborhoods_table/8/exp_value
        expect hidden main/neighborhoods_table/8/next_league
        expect widget main/neighborhoods_table/8/line_bg image_name=ui_clans_competitions_greed_devider_white)");
}

TEST_F(league_table_page_test, a_place_condition_names_the_places_and_a_line_without_one_its_caption_alone)
{
    // Both clans miss the place that keeps them: the move-on line names the places 1 to 2, has no points to show, and
    // the stay line, which has no condition, shows its caption in the middle.
    play(competition_state(2, true));
    // max_group_place is the first place that no longer moves on, so 3 gives the caption for
    // places 1 to 2. The reward group ends at place 1, which shows that the caption follows the
    // condition and not the group.
    play(R"(http answer get_top {"expire": 600, "top_list": [{"neighborhood_id": 7, "rating_exp": 10},
            {"neighborhood_id": 301, "name": "Upper Ford", "rating_exp": 5}],
          "state_settings": {"leagues_conditions": [0, 1, {"min_points_for_place": 1,
            "max_conditions": [{"max_group_place": 3}]}], "rewards_for_leagues": [0, 1,
            [{"min_group_place": 1, "max_group_place": 1, "user_rewards": {}}]]}}
        tap clans_competitions_hud_button/clans_competitions_button
        expect widget main/neighborhoods_table/9/next_league_place caption="1 - 2 places move to the next league"
        expect hidden main/neighborhoods_table/9/next_league
        expect hidden main/neighborhoods_table/9/exp_value
        expect hidden main/neighborhoods_table/9/clan_exp_icon
        expect widget main/neighborhoods_table/9/line_bg image_name=ui_clans_competitions_greed_devider_blue
        expect widget main/neighborhoods_table/10/next_league_center caption="Stay in the league"
        expect visible main/neighborhoods_table/10/next_league_center)");
}

TEST_F(league_table_page_test, a_clan_row_waits_while_another_clans_record_is_on_its_way)
{
    open_window("include ../../../scenarios/clans_competitions/competitions.steps");
    // The answer is held back for 1s, so the second tap falls into the wait. One request line is
    // expected and then no further one: the tap on cell 6 sent nothing and opened nothing. The
    // wait of 2s outlasts the delay; after the answer the button of cell 8 has to be active again,
    // even though that clan turned out to be disbanded.
    play(R"(http delay command=get_neighborhood_info 1s
        mark
        tap main/neighborhood_cell_8/goto_button
        expect widget main/neighborhood_cell_8/goto_button active=false
        tap main/neighborhood_cell_6/goto_button
        expect not window ui_neighborhood
        expect line "neighborhood_id=2001&command=get_neighborhood_info"
        expect not line "command=get_neighborhood_info"
        wait 2s
        expect text "Neighborhood disbanded."
        expect widget main/neighborhood_cell_8/goto_button active=true)");
}

TEST_F(league_table_page_test, the_doubled_points_week_shows_its_plate_and_doubles_the_rating_points)
{
    play(competition_state(2, true, 59));
    // Place 1 pays 40 rating points in league 2, and competition 59 doubles them to the +80 of the
    // cell. The gold time background replaces the usual one, so exactly one of the two may be
    // visible.
    play(R"(http answer get_top {"expire": 600, "top_list": [{"neighborhood_id": 7, "rating_exp": 10}],
          "state_settings": {"leagues_conditions": [0, 1, {"min_points_for_place": 1}],
            "rating_scores_for_leagues": [0, 1, [{"min_group_place": 1, "max_group_place": 1, "rating_score": 40}]],
            "rewards_for_leagues": [0, 1, [{"min_group_place": 1, "max_group_place": 1, "user_rewards": {}}]]}}
        tap clans_competitions_hud_button/clans_competitions_button
        expect visible main/gold_week_plate
        expect widget main/description_plate image_name=ui_clans_competitions_top_gold_bar
        expect widget main/description_plate rect="20,376,420,68"
        expect visible main/time_gold_bg
        expect hidden main/time_bg
        expect widget main/date_time rect="30,10,180,30"
        expect widget main/neighborhood_cell_3/nbh_rating_score_value_label caption=+80
        expect visible main/neighborhood_cell_3/gold_week_gain)");
}

TEST_F(league_table_page_test, points_with_a_fraction_keep_it_after_their_grouped_digits)
{
    std::string state = competition_state(2, true, 59);
    // The 17 is the length of the text that is searched for and must change with it. The player's
    // own "rating_exp": 25 does not match, as a 0 has to follow. If the text were not found,
    // replace would throw std::out_of_range.
    state.replace(state.find(R"("rating_exp": 250)"), 17, R"("rating_exp": 1308.04)");
    play(state);
    // The answer gives clan 7 only 10 points, yet its cell shows 1,308.04: the own clan's points
    // are taken from its group data. The comma groups the whole digits alone, and both digits of
    // the fraction stay.
    play(R"(http answer get_top {"expire": 600, "top_list": [{"neighborhood_id": 7, "rating_exp": 10}],
          "state_settings": {"leagues_conditions": [0, 1, {"min_points_for_place": 1}],
            "rating_scores_for_leagues": [0, 1, [{"min_group_place": 1, "max_group_place": 1, "rating_score": 40}]],
            "rewards_for_leagues": [0, 1, [{"min_group_place": 1, "max_group_place": 1, "user_rewards": {}}]]}}
        tap clans_competitions_hud_button/clans_competitions_button
        expect widget main/neighborhood_cell_3/user_exp_value_label caption=1,308.04)");
}

// The device is part of the preparation because it has to be set before the window picks its
// pictures.
class league_table_page_tablet_test : public league_table_page_test {
protected:
    league_table_page_tablet_test() : league_table_page_test("device tablet") {}
};

TEST_F(league_table_page_tablet_test, the_pictures_take_the_tablet_ones)
{
    open_window("include ../../../scenarios/clans_competitions/competitions.steps");
    // The plate, a reward, a tail, a position border and the season picture are checked by one
    // widget each, so a name without its tablet ending is reported at the place where it is used.
    play(R"(expect widget main/description_plate image_name=orders_dlg_bg_shape_ipad
        expect widget main/neighborhood_cell_1/reward_image image_name=c2c_exped_bucks_ipad
        expect widget main/neighborhood_cell_2/tail image_name=ui_clans_competitions_tail_gold_ipad
        expect widget main/neighborhood_cell_2/position_border image_name=ui_clans_competitions_greed_gold_league_ipad
        expect widget main/season_avatar_back image_name=clans_competitions_league_icon_2_ipad)");
}

} // namespace
} // namespace city::clans_competitions
