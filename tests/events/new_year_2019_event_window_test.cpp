/*
 * Opens the event's window through scripted steps and checks its tabs, textures, flights and
 * reward windows, then asks the rewards manager directly for its ladder. The fixtures play a
 * shared scenario first, and a test then changes the state or the configuration on top of it. The
 * ladder is built by init for a room: the room's badge names a list of quests, and each quest
 * gives a step with its goal and its reward. A changed clickers configuration therefore has to be
 * read by re_init before init is called.
 */
#include "engine/engine.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/clickers/ny_2019_clickers_config.h"
#include "events/new_year_2019/clickers/ny_2019_rewards_manager.h"
#include "events/new_year_2019/event_window/new_year_2019_event_info_dlg.h"
#include "harness/game_test.h"

namespace city::new_year {
namespace {

class event_window_test : public game_test {
protected:
    // The preparation is handed to the base, whose constructor runs before this body. A device
    // chosen there is thus in place when the scenario is played.
    explicit event_window_test(std::string_view preparation = "") : game_test(preparation)
    {
        play("include ../../scenarios/events/new_year_2019/winter_square.steps");
    }
};

class tablet_event_window_test : public event_window_test {
protected:
    tablet_event_window_test() : event_window_test("device tablet") {}
};

TEST_F(tablet_event_window_test, the_ladder_takes_the_tablet_textures)
{
    play(R"(open new_year_2019_event_dlg event_id=20209200 page=rewards
        expect widget rewards/spinboard/0/cell_top image_name=shewron_grey_ipad
        expect widget rewards/spinboard/3/cell_top image_name=shewron_green_ipad
        expect widget rewards/spinboard/4/reward_progress image_name=progress_check_grey_ipad)");
}

// Needs no game, as the tag follows from the event's name and the tab alone. Both event and top
// lead to the general text, and without a tab the name is returned unchanged.
TEST(event_info_tag, the_rewards_tab_explains_the_clickers)
{
    EXPECT_EQ(event_info_tag("new_year_2019", std::string("rewards")), "new_year_2019_clickers");
    EXPECT_EQ(event_info_tag("new_year_2019", std::string("event")), "new_year_2019_event");
    EXPECT_EQ(event_info_tag("new_year_2019", std::string("top")), "new_year_2019_event");
    EXPECT_EQ(event_info_tag("new_year_2019", std::nullopt), "new_year_2019");
}

TEST_F(event_window_test, the_info_button_explains_the_tab_in_view)
{
    play(R"(open new_year_2019_event_dlg event_id=20209200 page=rewards
        tap info_button
        expect window info_dlg_4_cells
        expect text "Snowflakes")");
    play(R"(config mechanics_info_images {"dreamy_bali_event": ["1", "2", "3", "4", "5", "6", "7", "8"]})");
    // With this table no dialog can be built for the top tab, so the callback returns false and
    // logs the reason instead of opening an empty window.
    EXPECT_FALSE(info_button_action_callback(115, std::string("top")));
    EXPECT_TRUE(logged("(info_dlg is nil), #mechanics_info_images = 8"));
}

TEST_F(event_window_test, without_clicker_progress_the_rewards_tab_opens_empty)
{
    play(R"(version feature without_clickers_progress true
        open new_year_2019_event_dlg event_id=20209200 page=rewards
        expect widget new_year_2019_event_dlg active_tab=2
        expect hidden rewards_tab/tab_notification)");
    // The tab itself is still there and active. What is missing is its content, so the lookup of
    // the child has to come back empty.
    EXPECT_FALSE(at("new_year_2019_event_dlg").find_child("rewards"));
}

TEST_F(event_window_test, opened_after_the_event_it_shows_the_competition_beside_the_rewards)
{
    // A time_left of -60 means that the event has ended. The window is asked for the event page,
    // but that tab is hidden, so tab 1 becomes active and the two remaining tabs are 270 wide.
    play(R"(state {"country": {"quests": {"20209200": {"time_left": -60}}}}
        open new_year_2019_event_dlg event_id=20209200 page=event
        expect widget new_year_2019_event_dlg active_tab=1
        expect hidden event_tab
        expect widget top_tab width=270
        expect widget rewards_tab width=270
        expect hidden timer_holder_widget
        expect text 3 rewards_tab/tab_notification)");
}

TEST_F(event_window_test, the_final_reward_plate_opens_the_squares_own_reward_window)
{
    play(R"(open new_year_2019_event_dlg event_id=20209200 page=event
        tap quest_spinboard/inv_btn
        expect window new_year_2019_event_final_reward_dlg
        expect text "Star of the square" extra_caption
        tap ok_button
        expect closed new_year_2019_event_final_reward_dlg)");
}

TEST_F(event_window_test, a_final_reward_window_without_its_reward_ends_at_once)
{
    // Both windows are opened without the object they are to show. The log line proves that the
    // window ended itself for that reason and was not simply never opened.
    const std::vector<std::pair<std::string_view, std::string_view>> windows{
        {"new_year_2019_event_final_reward_dlg", "[new_year_2019_event_final_reward_dlg] object info is empty"},
        {"lost_island_events_final_reward_dlg",
            "[ lost_island_events_final_reward_dlg::on_init_dialog ] income object info is empty"}};
    for (const auto& [name, line] : windows) {
        play(fmt::format("open {}\nexpect not window", name));
        EXPECT_TRUE(logged(line)) << name;
    }
}

TEST_F(event_window_test, a_chest_key_flies_to_the_chests_button_seen_at_opening)
{
    // The button is put on the desktop before the window opens, because the target of the flight
    // is looked up at opening. The second reward is not a key and goes to the storage button.
    framework().windows().desktop().create_child({0, 0, 40, 40}).set_tag("ButtonNewYear2019Chests");
    play(R"(open new_year_2019_event_dlg event_id=20209200 page=rewards
        tap rewards/spinboard/1/button_reward
        expect flight key_ny2019_bronze to ButtonNewYear2019Chests
        wait 3s
        tap rewards/spinboard/2/button_reward
        expect flight ny2019_snowman to storage_button)");
}

TEST_F(event_window_test, the_ladder_ends_before_a_step_that_pays_nothing_known)
{
    // The badge lists three quests, and the middle one pays a toy that does not exist. The ladder
    // stops there, so its size is 1 although a further quest follows.
    play(R"(quests {"quests": {"20209235": {"name": "Snowflakes VI", "auto_complete": false,
        "goals": [{"object_klass": "ny2019_clicker", "object_action": "collect", "limit": 5000}],
        "rewards": {"complete": {"unknown_toy": 1}}}},
        "achievements": {"ny2019_short_badge": [20209230, 20209235, 20209231]}}
        config clickers_config {"115": {"badge_name": "ny2019_short_badge", "clickers_by_type": {}, "zones_by_unlock": {}}})");
    clickers_config_module().re_init();
    rewards_manager().init(115);
    EXPECT_EQ(rewards_manager().get_reward_vector()->size(), 1U);
    EXPECT_TRUE(logged("[ny_2019_rewards_manager] object_info is empty for type_name unknown_toy"));
    // The points come from the last step, which was not reached.
    EXPECT_EQ(rewards_manager().get_user_points(), 0);

    // A room without a configuration must also empty the ladder that the call for room 115 has
    // built, or the old step would still be shown.
    rewards_manager().init(110);
    EXPECT_TRUE(rewards_manager().get_reward_vector()->empty());
    EXPECT_TRUE(logged("error: can't get clickers_config by room 110"));
}

TEST_F(event_window_test, a_step_is_reached_at_its_goal_count_and_at_0_without_one)
{
    // The goals differ in one member: the first has a count of 300 and the second has none, which
    // must give 0 and not an error.
    play(R"(quests {"quests": {
        "20209236": {"name": "Counted", "goals": [{"object_klass": "ny2019_clicker", "object_action": "collect",
            "count": 300}], "rewards": {"complete": {"ny2019_garland": 1}}},
        "20209237": {"name": "Uncounted", "goals": [{"object_klass": "ny2019_clicker", "object_action": "collect"}],
            "rewards": {"complete": {"ny2019_garland": 2}}}},
        "achievements": {"ny2019_counted_badge": [20209236, 20209237]}}
        config clickers_config {"115": {"badge_name": "ny2019_counted_badge", "clickers_by_type": {}, "zones_by_unlock": {}}})");
    clickers_config_module().re_init();
    rewards_manager().init(115);
    const auto& ladder = *rewards_manager().get_reward_vector();
    // Ends the test on a wrong size, since the lines below index the ladder unchecked.
    ASSERT_EQ(ladder.size(), 2U);
    EXPECT_EQ(ladder[0].achieve_points_value, 300);
    EXPECT_EQ(ladder[1].achieve_points_value, 0);
}

TEST_F(event_window_test, the_points_of_a_completed_last_step_are_its_goal)
{
    // Only the completed flag of the last step is set here, and the points of 2500 are that step's
    // goal. Completed does not mean taken: three rewards are still to be claimed.
    play(R"(state {"country": {"quests": {"20209234": {"completed": true}}}})");
    rewards_manager().init(115);
    EXPECT_EQ(rewards_manager().get_user_points(), 2500);
    EXPECT_EQ(rewards_manager().get_user_reward_pos(), 5);
    EXPECT_EQ(rewards_manager().get_not_taken_rewards(), 3);
}

} // namespace
} // namespace city::new_year
