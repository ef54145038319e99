/*
 * Opens the chest bank window in the scripted game and checks what its widgets show. The fixture
 * plays the clan scenario, then open_with loads one chest with a given point total and opens the
 * window on it. From there the tests read widths, captions and images, answer the member list
 * request over HTTP, move the clock or leave the clan.
 */
#include "engine/engine.h"
#include "engine/platform/friends.h"
#include "harness/game_test.h"

namespace city::chest_bank {
namespace {

class chest_bank_window : public game_test {
protected:
    chest_bank_window() { play("include ../../../scenarios/neighborhood/clan7.steps"); }

    /// Levels at 100, 200 and 300 points; the window opens on them.
    void open_with(double total, std::string_view start = "-3600000")
    {
        // This is a format string: a doubled brace prints one brace, and the two single pairs take
        // start and total. Start counts in milliseconds from now, so -3600000 is a chest begun an
        // hour ago and 1800000 one that begins in thirty minutes.
        play(fmt::format(R"(state {{"country": {{"neighborhood_chests": {{"$text": {{
   "chests": {{"1": {{"start_date": {}, "end_date": 86400000, "settings": {{"rewards": {{
     "100": [{{"coins": 1500}}], "200": [{{"fieldstone": 2}}, {{"roof_slate": 3}}],
     "300": [{{"coins": 5}}, {{"gold": 6}}, {{"chest_bank_lantern": 7}}]}}}}}}}},
   "data": {{"1": {{"neighborhood_id": 7, "user_points": 10, "total_points": {}, "enabled": true}}}},
   "config": {{"timer_before": 7200, "auto_complete_time": 7200}}}}}}}}}}
open ui_chest_bank_dlg)",
            start, total));
    }

    double width(std::string_view path) { return at(path).rect().width; }
};

TEST_F(chest_bank_window, the_bar_of_the_levels_fills_half_a_gap_per_cell_side)
{
    struct fills {
        double total;
        double first_left, first_right, second_left;
        std::string_view first_chevron;
    };
    // The first cell's left side spans 0 to 100 points, so 50 points give 110 * 50 / 100 = 55. The
    // gap from 100 to 200 is split: the first cell's right side takes 100 to 150, the second's
    // left side 150 to 200, so 175 points give 110 * 25 / 50 = 55. A side not yet reached can keep
    // the full width, as at 0 points, so width alone does not mean filled.
    const double full = 110;
    for (const fills& row : {fills{0, 0, full, full, "state_shewron_blue"},
             fills{50, 55, full, full, "state_shewron_blue"}, fills{100, full, 0, full, "state_shewron_green"},
             fills{175, full, full, 55, "state_shewron_green"}, fills{300, full, full, full, "state_shewron_grey"}}) {
        SCOPED_TRACE(row.total);
        open_with(row.total);
        EXPECT_EQ(width("rewards_spinboard/0/progress_bg_fill_left"), row.first_left);
        EXPECT_EQ(width("rewards_spinboard/0/progress_bg_fill_right"), row.first_right);
        EXPECT_EQ(width("rewards_spinboard/1/progress_bg_fill_left"), row.second_left);
        EXPECT_EQ(at("rewards_spinboard/0/cell_top").image_name(), row.first_chevron);
        play("back");
    }
}

TEST_F(chest_bank_window, points_with_a_fraction_are_shown_with_it)
{
    open_with(175.5);
    play("expect widget rewards_spinboard/1/progress_label caption=175.5");
}

TEST_F(chest_bank_window, each_level_shows_its_points_its_chest_and_its_rewards)
{
    // 175 points pass the level at 100 but not the one at 200, which gives the first cell an
    // active caption and the second an inactive one. The levels carry one, two and three rewards,
    // so each layout of the reward cell is met once.
    open_with(175);
    play(R"(
expect widget rewards_spinboard/0/expirience_active caption=100
expect widget rewards_spinboard/1/expirience_inactive caption=200
expect widget rewards_spinboard/1/progress_label caption=175
expect widget rewards_spinboard/2/chest_image texture_name=clans_chest_small_icon_3
expect widget rewards_spinboard/0/reward_count caption=x1,500
expect hidden rewards_spinboard/0/info_button
expect widget rewards_spinboard/1/reward_name caption=
expect widget rewards_spinboard/2/small_reward_widget_23/reward_count caption=x7
expect widget rewards_spinboard/2/reward_image_2_2 image_name=chest_bank_lantern_shop
expect visible rewards_spinboard/2/progress_bg_right
expect hidden rewards_spinboard/2/progress_bg_fill_right
)");
}

TEST_F(chest_bank_window, before_the_start_only_the_widened_first_tab_shows_until_the_chest_runs)
{
    open_with(0, "1800000");
    play("expect hidden tab_widget_2");
    EXPECT_EQ(width("tab_widget_1/pressed_image"), 820);
    mark();
    // The answer is set before the jump, because passing the start at thirty minutes is what sends
    // the request for the list.
    play(R"(http answer neighborhood_chest {"users": {}, "expire": 60000}
jump 31m
wait 400ms
expect visible tab_widget_2
expect line neighborhood_chest?command=user_list)");
    EXPECT_EQ(width("tab_widget_1/pressed_image"), 400);
    EXPECT_TRUE(at("main").visible()) << "the main tab stays the shown one";
}

TEST_F(chest_bank_window, the_members_tab_tells_when_there_is_no_list)
{
    // One reply is an error object, the other no JSON object at all; both must end the progress
    // circle and leave an empty table.
    for (const std::string_view reply : {R"({"error": "No data"})", R"("not json")"}) {
        SCOPED_TRACE(reply);
        open_with(120);
        play(fmt::format("http answer neighborhood_chest {}\ntap tab_widget_2", reply));
        play(
            "expect visible no_users\nexpect hidden load_top_data_circular_progress\nexpect widget user_table cell_count=0");
        play("back");
    }
}

TEST_F(chest_bank_window, a_members_avatar_is_fetched_only_from_a_web_address)
{
    play(R"(state {"country": {"neighborhoods": {"$text": [{"id": 7, "name": "Reed Valley", "users": {
  "1001": {"role": 2}, "4101": {"role": 0}, "4102": {"role": 0}}}]}}})");
    open_with(120);
    framework().friends().add_friend(
        {.user_id = "4101", .first_name = "Bram", .avatar_url = "https://pics.invalid/b.png", .level = 5});
    // The name contains "http" without being a web address, so a plain search for those letters
    // would wrongly fetch it.
    framework().friends().add_friend({.user_id = "4102", .first_name = "Cato", .avatar_url = "cato_http", .level = 5});
    play(R"(http answer neighborhood_chest {"expire": 60000, "users": {"1001": {"active": true, "points": 30},
  "4101": {"active": true, "points": 20}, "4102": {"active": true, "points": 10}}}
tap tab_widget_2
expect widget user_table/1/user_name_label caption~Bram
expect widget user_table/1/person_image remote_texture=https://pics.invalid/b.png
expect widget user_table/2/person_image texture_name=cato_http remote_texture=)");
}

TEST_F(chest_bank_window, leaving_the_clan_closes_it)
{
    open_with(100);
    play("notify neighborhood_manager on_leave_neighborhood\nexpect closed ui_chest_bank_dlg");
}

} // namespace
} // namespace city::chest_bank
