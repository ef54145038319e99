/*
 * Opens the window that follows a rocket launch with hand-made parameters and checks through step
 * scripts what it shows, plays and sets off. The fixture hands one test prototype and two mission
 * chains to the game before a test body runs; open() then shows the window with two callbacks that
 * leave nothing but trace lines. The scripts read those traces beside the widgets, so the order of
 * steps matters: prepare_start is expected while the window stands, start once it is shared or
 * closed. The last test passes incomplete or unknown parameters and looks for log lines.
 */
#include "competitions/research/competition_mission_complete_dlg.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "harness/game_test.h"
#include "headless/finger.h"

namespace city::competitions::research {
namespace {

// Both chains know the same two missions.
constexpr std::string_view chain_config_json = R"({"missions": {
    "moon_flyby": {"rewards": {"coins": 500}},
    "far_side_photo": {"rewards": {}, "prototypes": ["test_prototype"], "buildings": ["comet_gantry"]}},
  "posting": {"text_key": "space_mission_post", "posting_image": "post_{mission_name}"}})";

// Doubled braces come out of fmt as single ones. The chain JSON goes in as an argument, so its own
// braces stay as they are, and {0} used twice gives both configs the same text.
const std::string test_types =
    fmt::format("type test_prototype {{\"type_id\": 9990, \"shop_image_path\": \"shop_test_prototype\"}}\n"
                "config spaceport_config {0}\nconfig research_config {0}\n",
        chain_config_json);

class competition_mission_complete_test : public game_test {
protected:
    competition_mission_complete_test() : game_test(test_types) {}

    // The mechanics name picks the chain whose missions and points icon the window uses; both
    // callbacks only trace, which lets a script tell the preparation from the start.
    void open(item_amounts rewards, launch_reward_info info, std::string mechanics = "spaceport")
    {
        show_dialog(competition_mission_complete_dlg_name,
            competition_mission_complete_params{.type_name = "storm_glider_pad",
                .rewards = std::move(rewards),
                .contract_name = "launch_comet_rocket",
                .mechanics_name = std::move(mechanics),
                .add_reward_info = std::move(info),
                .prepare_start_rocket = [] { trace("rocket prepare_start"); },
                .start_rocket = [] { trace("rocket start"); }});
    }
};

TEST_F(competition_mission_complete_test, a_launch_with_points_only_shows_one_cell_in_the_middle)
{
    // The points are 7 * 1.5 = 10.5, shown as +11. No mission is among the rewards, so points and
    // coins share the single cell.
    open({{"coins", 800}},
        {.budget_points_multiply = 1.5, .competition_points_base = item_amounts{{"research_points", 7}}});
    // Sharing is possible on this device, yet no wall_post may follow, as there is no mission to
    // tell of. Nothing flies either, so the window is gone right after the tap, without a wait.
    play(R"(expect window competition_mission_complete_dlg
expect trace rocket prepare_start
expect widget spinboard cell_count=1 x=180 bounds_size=-10
expect hidden arrow_button_left
expect hidden arrow_button_right
expect widget points_amount caption=+11
expect widget coins_amount caption=+800
expect widget points_icon texture_name=icon_spaceport_points
expect hidden clover_icon
expect widget description_label caption="Comet launch"
expect sound show_dialog
expect not quest_event spaceport_launching_pad:start_spaceport_mission
device share_requests
tap share_button
expect not trace wall_post
expect trace rocket start
expect not window)");
}

TEST_F(competition_mission_complete_test, a_standard_missions_coins_come_off_the_launchs_coins)
{
    // The chain config gives moon_flyby 500 coins, which are part of the 800: the first cell shows
    // 800 - 500 = 300 and the mission's own cell x500.
    open({{"coins", 800}, {"moon_flyby", 1}}, {.competition_points_base = item_amounts{{"research_points", 10}}});
    play(R"(expect quest_event spaceport_launching_pad:start_spaceport_mission
expect widget coins_amount caption=+300
expect widget base_mission_reward/amount caption=x500
expect widget base_mission_reward/award_widget_0 texture_name=icon_big_coins
expect hidden base_mission_reward/info_icon
expect hidden arrow_button_left
expect visible arrow_button_right)");
    // A row of two cells on a phone, one cell wide: past 54 the left arrow shows and the right one goes; back, they
    // turn over again.
    const list_widget spinboard(at("spinboard"));
    rectangle narrow = spinboard.rect();
    narrow.width = spinboard.cell_width();
    spinboard.set_rect(narrow);
    // Taken after the list is narrowed, so the drag starts inside what is left of it.
    const vector2 middle = headless::finger::aim_at(spinboard);
    // A positive distance moves the finger to the left, which scrolls the row on to its second
    // cell; a negative one brings it back.
    const auto drag_by = [&](double distance) {
        play(fmt::format("drag {},{} {},{}", middle.x, middle.y, middle.x - distance, middle.y));
    };
    drag_by(100);
    play("expect visible arrow_button_left\nexpect hidden arrow_button_right");
    drag_by(-100);
    play("expect hidden arrow_button_left\nexpect visible arrow_button_right");
    // With a mission flown the same tap now posts to the wall, and the coins fly to the storage;
    // the window outlasts the tap until that flight has ended, hence the wait.
    play(R"(device share_requests
tap share_button
expect trace wall_post
expect flight icon_big_coins to storage
expect trace rocket start
wait 2s
expect not window)");
}

TEST_F(competition_mission_complete_test, an_unlock_and_an_additional_mission_each_get_their_cell)
{
    // Three cells: points with coins, the unlock of far_side_photo, and the additional mission3.
    // The photo has no rewards of its own, so its cell shows the prototype's shop image with a
    // lock and no amount.
    open({{"coins", 800}, {"far_side_photo", 1}},
        {.competition_points_base = item_amounts{{"research_points", 10}},
            .missions_reward_info = flown_mission_info{"mission3", {{"am_storm_chaser", 1}, {"coins", 450}}, 1}},
        "research_base");
    play(R"(expect widget spinboard cell_count=3
expect widget base_mission_reward/award_widget_0 texture_name=shop_test_prototype y=80
expect hidden base_mission_reward/amount
expect visible base_mission_reward/lock_icon
expect widget additional_mission_reward/frame_slot image_name=compress_green_slot_frame
expect widget additional_mission_reward/reward_label caption="Reward for mission:\n*AmStormChaseB"
expect widget additional_mission_reward/icon1 texture_name~am_storm_
expect widget additional_mission_reward/amount caption=x450
expect hidden additional_mission_reward/info_icon
tap base_mission_reward/info_icon
expect opened research_mission_reward_info_dlg
back)");
    // The frame's close flies both mission rewards, once, and the window ends with the flight.
    play(R"(back
expect flight shop_test_prototype,icon_big_coins to storage
expect trace rocket start
back
expect not flight
wait 2s
expect not window
expect not trace rocket start)");
}

TEST_F(competition_mission_complete_test, the_clover_counts_the_points_up)
{
    // The budget multiplier counts from the start, 10 * 2 = 20. The clover's then raises the
    // caption to 20 * 1.5 = 30, passing 24 after one second and done by two and a half.
    open({{"coins", 800}},
        {.clover_points_multiply = 1.5,
            .budget_points_multiply = 2,
            .competition_points_base = item_amounts{{"research_points", 10}}});
    play(R"(expect widget points_amount caption=+20
expect visible animated_background
expect visible sun
wait 1s
expect widget points_amount caption=+24
expect widget clover_icon image_name=active_clover_btn
expect trace particles play
wait 1500ms
expect widget points_amount caption=+30)");
}

TEST_F(competition_mission_complete_test, missing_parameters_end_the_window_with_a_log_line)
{
    show_dialog(competition_mission_complete_dlg_name,
        competition_mission_complete_params{
            .rewards = {{"coins", 1}}, .contract_name = "x", .mechanics_name = "research_base"});
    play("expect not window");
    EXPECT_TRUE(logged("[competition_mission_complete_dlg] parameter type_name is missing"));
    // Default values are enough here: the reward info has to be given, but its fields may stay
    // unset.
    open({{"coins", 1}}, {});
    play("expect window competition_mission_complete_dlg\nback");
    // type_name is left out here too, yet the log must still name the unknown mechanics.
    show_dialog(competition_mission_complete_dlg_name,
        competition_mission_complete_params{.rewards = {{"coins", 1}},
            .contract_name = "x",
            .mechanics_name = "moon",
            .add_reward_info = launch_reward_info{}});
    play("expect not window");
    EXPECT_TRUE(logged("[competition_mission_complete_dlg] unknown mechanics name: moon"));
}

} // namespace
} // namespace city::competitions::research
