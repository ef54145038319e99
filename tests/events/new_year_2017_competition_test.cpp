/*
 * Tests the competition's reward ladder first as plain data and then through its window.
 * Competition records and quests are put into the game state, fill_new_year_2017_ranks turns them
 * into cells, and the rank helpers derive the current position and the number of rewards waiting.
 * The remaining tests cover a competition without rewards, without a record and without an id.
 */
#include "competitions/event_parts/rank_ladder_strip.h"
#include "engine/ui/dialog.h"
#include "events/new_year_2017/new_year_2017_competition_dlg.h"
#include "events/new_year_2017/new_year_2017_reward_page.h"
#include "harness/game_test.h"

namespace city::new_year_2017 {
namespace {

using new_year_2017_ladder_test = game_test;

TEST_F(new_year_2017_ladder_test, the_tree_starts_the_ladder_and_the_points_pick_the_current_rank)
{
    // One state and the ladder expected from it. The cell count includes the tree at the front,
    // and position counts from 1, so position 1 is the tree itself.
    struct row {
        std::string in_rewards;
        amount rating;
        std::size_t cells;
        int position;
        int waiting;
    };
    play(R"(state {"country": {"quests": {"20076800": {"started": true, "time_left": 3600}}}})");
    // In the first row the rewards arrive unsorted as 100, 50, 200. The tree plus three ranks make
    // 4 cells; a rating of 100 reaches the 50 and 100 ranks, which gives position 3 with 2 rewards
    // waiting. At rating 0 the tree is current and nothing waits.
    for (const row& each : {
             row{R"([{"points": 100, "quest_id": 60606}, {"points": 50, "quest_id": 60605},
                 {"points": 200, "quest_id": 60607}])",
                 100, 4, 3, 2},
             row{R"([{"points": 50, "quest_id": 60605}, {"points": 100, "quest_id": 60606}])", 0, 3, 1, 0},
             // Of two equal thresholds the later is the current rank, and both are reached.
             row{R"([{"points": 100, "quest_id": 60605}, {"points": 100, "quest_id": 60606}])", 100, 3, 3, 2},
             // Above the last threshold the last rank is current.
             row{R"([{"points": 50, "quest_id": 60605}, {"points": 200, "quest_id": 60607}])", 500, 3, 3, 2},
             row{R"([{"points": 50, "quest_id": 60605, "is_taken": true}, {"points": 200, "quest_id": 60607}])", 250, 3,
                 3, 1},
             // A reward whose quest pays nothing ends the ladder there.
             row{R"([{"points": 50, "quest_id": 60605}, {"points": 100, "quest_id": 20076800},
                 {"points": 200, "quest_id": 60607}])",
                 300, 2, 2, 1},
             row{R"([{"points": 50, "quest_id": 60605}, {"points": 100, "quest_id": 4711}])", 300, 2, 2, 1},
         }) {
        play(fmt::format(
            R"(state {{"country": {{"$competitions": [{{"id": 20076800, "rating": "{}", "in_rewards": {}}}]}}}})",
            each.rating, each.in_rewards));
        // Starts at a value no row uses, so the check below proves that the call wrote the rating
        // into it.
        double points = -1;
        const auto ladder = fill_new_year_2017_ranks(new_year_2017_competition_id, points);
        // Has to stop the test on a mismatch, since front() below needs a ladder that is not
        // empty.
        ASSERT_EQ(ladder->size(), each.cells) << each.in_rewards << " at " << each.rating;
        EXPECT_EQ(points, static_cast<double>(each.rating));
        EXPECT_EQ(ladder->front().description, "Christmas tree");
        EXPECT_EQ(ladder->front().quest, nullptr);
        const int position = competitions::rank_position(*ladder, points);
        EXPECT_EQ(position, each.position) << each.in_rewards << " at " << each.rating;
        EXPECT_EQ(competitions::count_not_taken(*ladder, position, 2), each.waiting)
            << each.in_rewards << " at " << each.rating;
    }
    // These messages belong to the two rows that end at 2 cells: one reward's quest has no prize,
    // the other's id 4711 finds no quest.
    EXPECT_TRUE(logged("[new_year_2017_reward_page] fill_rank_vector() rolls is empty"));
    EXPECT_TRUE(logged("[new_year_2017_reward_page] fill_rank_vector() quest is nil"));
}

TEST_F(new_year_2017_ladder_test, without_rewards_the_tree_alone_is_current_and_nothing_waits)
{
    double points = -1;
    // No competition has this id, yet the ladder still holds the tree, and points is reset from -1
    // to 0.
    const auto ladder = fill_new_year_2017_ranks(4711, points);
    ASSERT_EQ(ladder->size(), 1u);
    EXPECT_EQ(points, 0);
    EXPECT_TRUE(logged("fill_rank_vector() error: competition_info is nil and competition_event_id= 4711"));

    // A record without rewards gives the same page: one current cell that leads to the tree and offers no Get.
    play(R"(state {"country": {"$competitions": [{"id": 20076800, "rating": "0"}],
                "quests": {"20076800": {"started": true, "time_left": 3600}}}}
        open show_new_year_2017_competition_dlg custom_action_param=0
        tap rewards_tab
        expect widget spinboard cell_count=1
        expect widget spinboard/0/cell_top image_name=shewron_green
        expect hidden spinboard/0/progress_reward_counter_img
        expect widget spinboard/0/button_reward_label caption=Show
        expect widget rewards_tab/tab_notification visible=false
        tap spinboard/0/button_reward
        expect not window
        expect room 100
        expect focus 60890)");
}

using new_year_2017_window_test = game_test;

TEST_F(new_year_2017_window_test, a_window_without_its_competition_logs_and_builds_no_tabs)
{
    // Opened without parameters, the window does not stay up at all, unlike the case below, where
    // an id is given but has no record.
    play("open new_year_2017_competition_dlg\nexpect not window");
    EXPECT_TRUE(logged("[new_year_2017_competition_dlg] [on_init_dialog] error: wrong competition_event_id"));

    // Without the competition's record the window stays, empty, until the player closes it.
    new_year_2017_competition_params params;
    params.competition_event_id = 4711;
    const window opened = show_dialog(new_year_2017_competition_dlg_name, std::move(params));
    settle();
    // The handle must be valid before its tabs are counted, so a window that failed to open ends
    // the test here.
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened.tab_count(), 0);
    EXPECT_TRUE(logged("[new_year_2017_competition_dlg] [on_init_dialog] error: wrong competition_info"));
    play("wait 1s\nback\nexpect not window");
}

} // namespace
} // namespace city::new_year_2017
