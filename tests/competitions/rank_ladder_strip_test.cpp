/*
 * Checks the arithmetic of a rank ladder on its own, then the strip that draws such a ladder into
 * the cells of a list. The strip tests share one path: the fixture sets up quests and a page,
 * ladder() ties thresholds to those quests, set_ladder() hands ladder and points to the strip, and
 * fill() writes the cells that the test reads back. A test that reuses a strip calls both again,
 * in that order. Positions count from 1, with 0 for points that reach no rank, while the list
 * counts its cells from 0.
 */
#include "competitions/event_parts/rank_ladder_strip.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city::competitions {
namespace {

rank_ladder ladder_of(std::vector<double> thresholds)
{
    rank_ladder ladder;
    for (const double points : thresholds)
        ladder.push_back({.achieve_points_value = points});
    return ladder;
}

TEST(rank_ladder, the_position_is_the_highest_rank_that_the_points_reach)
{
    const rank_ladder ladder = ladder_of({100, 200, 400});
    // A rank is reached at exactly its threshold: 99 is still position 0 and 100 is position 1.
    // Past the last threshold the position stays at the number of ranks.
    const std::vector<std::pair<double, int>> cases{{0, 0}, {99, 0}, {100, 1}, {250, 2}, {400, 3}, {90000, 3}};
    for (const auto& [points, position] : cases)
        EXPECT_EQ(rank_position(ladder, points), position) << points;
    // Two ranks at the same points are reached together, at the later one.
    EXPECT_EQ(rank_position(ladder_of({100, 100, 300}), 150), 2);
    EXPECT_EQ(rank_position({}, 50), 0);

    // Positions 0 and 4 lie outside a ladder of three and read as 0. The upper end of a rank is
    // the next rank's threshold; the last rank has no next one and gets the fixed limit.
    EXPECT_EQ(rank_threshold(ladder, 0), 0);
    EXPECT_EQ(rank_threshold(ladder, 4), 0);
    EXPECT_EQ(rank_threshold_max(ladder, 2), 400);
    EXPECT_EQ(rank_threshold_max(ladder, 3), max_limit_points_for_rank);

    // Only ranks up to the given position count. With rank 1 taken, position 3 leaves ranks 2 and
    // 3, and position 1 leaves none.
    rank_ladder taken = ladder;
    taken[0].taken = true;
    EXPECT_EQ(count_not_taken(taken, 3), 2);
    EXPECT_EQ(count_not_taken(taken, 1), 0);
    EXPECT_EQ(count_not_taken(taken, 0), 0);
}

/// A strip in a page on the desktop, over quests 8801 (ready) to 8808.
class rank_ladder_strip_test : public game_test {
protected:
    rank_ladder_strip_test()
    {
        std::string quests;
        for (int id = 8801; id <= 8808; ++id)
            quests += fmt::format(
                R"({}"{}": {{"name": "Step {}", "auto_complete": false, "rewards": {{"complete": {{"coins": 10}}}}}})",
                quests.empty() ? "" : ", ", id, id);
        // Quests 8801 and 8802 are ready and 8803 is completed. Ladders map to quests by position,
        // so in each test ranks 1 and 2 can be taken and rank 3 cannot.
        play(fmt::format(R"(quests {{"quests": {{{}}}}}
            state {{"country": {{"quests": {{"8801": {{"quest_ready": true}}, "8802": {{"quest_ready": true}},
                "8803": {{"completed": true}}}}}}}})",
            quests));
        m_page = framework().windows().desktop().create_child("new_year_2019_rewards_page");
    }

    /// Thresholds for the quests in order; each pays a sea shell.
    std::shared_ptr<rank_ladder> ladder(std::vector<double> thresholds) const
    {
        auto made = std::make_shared<rank_ladder>(ladder_of(std::move(thresholds)));
        // Rank 1 gets quest 8801, rank 2 gets 8802 and so on. The fixture configures eight quests,
        // so a ladder made here should have no more than eight thresholds.
        for (std::size_t index = 0; index < made->size(); ++index) {
            ladder_rank& rank = (*made)[index];
            rank.quest = framework().quests_processor().get_quest_by(8801 + static_cast<int>(index));
            rank.type_name = "sea_shell";
            rank.info = framework().object_factory().get_object_info_by_type_name("sea_shell");
        }
        return made;
    }

    rank_ladder_look clicker_look() const
    {
        // The page name becomes the prefix of the strip's log lines, which the test of a refused
        // take searches for.
        return {.page_name = "strip_test",
            .cell_layout = "new_year_2019_rewards_page_cell",
            .points_label = "reward_points_label",
            .progress_icon = "reward_progress",
            .first_cell_opens_bar = true,
            .ahead_shows_completed = true,
            .offers_ready_quests = true,
            .scrolls_unreached = false,
            .groups_points_label = true};
    }

    rank_ladder_look rank_look() const
    {
        rank_ladder_look look = clicker_look();
        look.first_cell_opens_bar = look.ahead_shows_completed = look.offers_ready_quests = false;
        look.scrolls_unreached = true;
        look.groups_points_label = false;
        return look;
    }

    list_widget list() const { return list_widget(m_page.child("spinboard")); }
    widget cell(int position, std::string_view tag) const { return list().cell(position - 1).child(tag); }

    widget m_page;
};

TEST_F(rank_ladder_strip_test, the_line_fills_in_part_around_the_points)
{
    // One half of one cell. The line passes from cell to cell at the midpoint between two
    // thresholds: at 250 points of 100, 200, 400, cell 2's right half runs from 200 to 300 and is
    // 86 * 50 / 100 = 43 wide. A half not yet reached is hidden, not shrunk, so its row expects
    // the layout's 86.
    struct filled {
        std::vector<double> thresholds;
        double points;
        int position;
        std::string_view fill;
        bool shown;
        double width;
    };
    // The halves are 86 wide in the cell's layout.
    const std::vector<filled> cases{
        {{100, 200, 400}, 250, 2, "progress_bg_fill_right", true, 43},
        {{100, 200, 400}, 250, 3, "progress_bg_fill_left", false, 86},
        {{100, 300}, 260, 1, "progress_bg_fill_right", true, 86},
        {{100, 300}, 260, 2, "progress_bg_fill_left", true, 86 * 0.6},
        {{100, 200, 400}, 350, 1, "progress_bg_fill_right", true, 86},
        // A last rank fills its right half only past the middle of the way to the points' limit.
        {{100, 200}, 300, 2, "progress_bg_fill_right", false, 86},
    };
    for (const filled& expected : cases) {
        rank_ladder_strip strip(rank_look(), nullptr);
        strip.set_ladder(ladder(expected.thresholds), expected.points);
        strip.fill(list(), m_page, true);
        const widget fill = cell(expected.position, expected.fill);
        EXPECT_EQ(fill.visible(), expected.shown) << expected.points << " " << expected.position;
        EXPECT_NEAR(fill.rect().width, expected.width, 1e-9) << expected.points << " " << expected.position;
    }
}

TEST_F(rank_ladder_strip_test, points_with_a_fraction_keep_it_after_their_grouped_digits)
{
    rank_ladder_strip strip(clicker_look(), nullptr);
    strip.set_ladder(ladder({100, 1000, 3000, 8000}), 1200.5);
    strip.fill(list(), m_page, true);
    EXPECT_EQ(cell(3, "progress_label").caption(), "1,200.5");
}

TEST_F(rank_ladder_strip_test, the_cells_say_passed_current_and_ahead)
{
    rank_ladder_strip strip(clicker_look(), nullptr);
    strip.set_ladder(ladder({100, 200, 400, 800}), 1250);
    strip.fill(list(), m_page, true);
    EXPECT_EQ(strip.position(), 4);
    EXPECT_EQ(cell(1, "cell_top").image_name(), "shewron_grey");
    EXPECT_EQ(cell(4, "cell_top").image_name(), "shewron_green");
    EXPECT_EQ(cell(4, "reward_points_label").color(), m_page.child("reward_points_label_selected").color());
    EXPECT_TRUE(cell(4, "reward_points_label").shadow().inner);
    EXPECT_FALSE(cell(4, "progress_bg_right").visible());

    // The same strip is filled again. 1200 points reach 1000 but not 3000, so cell 2 is current,
    // cell 3 is next and shows the player's points, and cell 4 lies further ahead.
    strip.set_ladder(ladder({100, 1000, 3000, 8000}), 1200);
    strip.fill(list(), m_page, true);
    EXPECT_EQ(strip.position(), 2);
    EXPECT_EQ(cell(3, "reward_progress").image_name(), "rank_progress_icon_1"); // its quest is completed
    EXPECT_EQ(cell(4, "reward_progress").image_name(), "progress_check_grey");
    EXPECT_EQ(cell(3, "reward_points_label").color(), m_page.child("reward_points_label_next").color());
    EXPECT_EQ(cell(3, "progress_label").caption(), "1,200");
    EXPECT_FALSE(cell(4, "progress_label").visible());
    // Offered while the quest is ready: the first two; the completed third has no button either.
    EXPECT_TRUE(cell(2, "button_reward").visible());
    EXPECT_FALSE(cell(3, "button_reward").visible());
    EXPECT_TRUE(cell(1, "info_button").visible()); // a sea shell has its information box
    EXPECT_EQ(list().cell(1).tag(), "new_year_2019_rewards_page_cell_2");
}

TEST_F(rank_ladder_strip_test, a_look_of_colour_and_shadow_alone_leaves_the_labels_inner_shadow_and_alpha)
{
    const widget sample = m_page.child("reward_points_label_selected");
    // Without an inner shadow and a partial alpha in the sample, both rounds below would expect
    // the same and tell nothing apart.
    ASSERT_TRUE(sample.shadow().inner);
    ASSERT_NE(sample.alpha(), 1);
    // Both rounds fill the same list. The full copy comes first, so the second also shows that a
    // refill does not keep the inner shadow and alpha of an earlier look.
    for (const bool colour_and_shadow_only : {false, true}) {
        rank_ladder_look look = clicker_look();
        look.takes_colour_and_shadow_only = colour_and_shadow_only;
        rank_ladder_strip strip(std::move(look), nullptr);
        strip.set_ladder(ladder({100, 200}), 150);
        strip.fill(list(), m_page, true);
        const widget label = cell(1, "reward_points_label");
        EXPECT_EQ(label.color(), sample.color());
        EXPECT_TRUE(label.text_style().shadow);
        EXPECT_EQ(label.shadow().color, sample.shadow().color);
        EXPECT_EQ(label.shadow().size, sample.shadow().size);
        EXPECT_EQ(label.shadow().inner, !colour_and_shadow_only);
        EXPECT_EQ(label.alpha(), colour_and_shadow_only ? 1 : sample.alpha());
    }
}

TEST_F(rank_ladder_strip_test, the_first_cell_opens_the_bar_toward_the_second_rank)
{
    rank_ladder_strip strip(clicker_look(), nullptr);
    strip.set_ladder(ladder({100, 300}), 75);
    strip.fill(list(), m_page, true);
    EXPECT_EQ(cell(1, "progress_bg_left").source_type(), image_source_type::left_half);
    EXPECT_EQ(cell(1, "progress_bg_left").rect().x, cell(1, "cell_top").rect().x);
    // From 0 to half the second threshold: 75 of 150.
    EXPECT_NEAR(cell(1, "progress_bg_fill_left").rect().width, 43, 1e-9);
    EXPECT_EQ(cell(1, "progress_bg_fill_left").image_name(), "info_progress_fortune_wheel_2_left");
    EXPECT_EQ(cell(1, "progress_label").rect().width, cell(1, "reward_progress").rect().x);

    // A single rank leaves that half without length: nothing is filled.
    strip.set_ladder(ladder({100}), 40);
    strip.fill(list(), m_page, true);
    // 40 points over a length of 0 have to give width 0, not the infinity of a plain division. The
    // widget stays visible, unlike an empty half further along the line.
    EXPECT_EQ(cell(1, "progress_bg_fill_left").rect().width, 0);
    EXPECT_TRUE(cell(1, "progress_bg_fill_left").visible());
}

TEST_F(rank_ladder_strip_test, only_the_contest_ladder_scrolls_before_its_first_rank)
{
    // Each call starts at 500, so a strip that leaves the scroll alone can be told from one that
    // scrolls to the start.
    const auto scroll = [&](rank_ladder_look look, double points) {
        list().set_scroll_pos({500, 0});
        rank_ladder_strip strip(std::move(look), nullptr);
        strip.set_ladder(ladder({100, 200, 300, 400, 500, 600, 700, 800}), points);
        strip.fill(list(), m_page, true);
        return list().scroll_pos().x;
    };
    // 450 points reach position 4, and a cell is two halves of 86 wide. The expected scroll is
    // position - 2.5 cells, here 1.5 * 172 = 258.
    EXPECT_EQ(scroll(rank_look(), 450), 1.5 * 172);
    EXPECT_EQ(scroll(rank_look(), 0), 0);
    EXPECT_EQ(scroll(clicker_look(), 0), 500);
    EXPECT_EQ(scroll(clicker_look(), 150), 0); // -1.5 cells stops at the start
}

TEST_F(rank_ladder_strip_test, a_take_completes_the_quest_and_a_refused_one_changes_nothing)
{
    int taken = 0;
    rank_ladder_strip strip(clicker_look(), [&] { ++taken; });
    // The test keeps its own pointer: the strip marks ranks in the shared ladder, so the owner
    // sees them as taken without asking the strip.
    const auto shared = ladder({100, 200, 400});
    strip.set_ladder(shared, 150);
    strip.fill(list(), m_page, true);

    mark();
    // Quest 8803 is already completed, and position 7 is past the three ranks.
    EXPECT_FALSE(strip.take(3)); // its quest is not ready
    EXPECT_FALSE(strip.take(7));
    EXPECT_TRUE(logged("[strip_test] on_take_reward() quest not ready"));
    EXPECT_FALSE(cell(3, "reward_receive_status_text").visible());
    EXPECT_EQ(taken, 0);

    // 150 points do not reach rank 2 at 200, yet its button works: with offers_ready_quests the
    // quest's state decides, and 8802 is ready.
    tap(cell(2, "button_reward"));
    settle();
    EXPECT_EQ(sent(), std::vector<std::string>{"quest_complete"});
    EXPECT_EQ(traced("flight"), std::vector<std::string>{"flight sea_shell to storage"});
    EXPECT_TRUE((*shared)[1].taken);
    EXPECT_TRUE(framework().quests_processor().get_quest_by(8802)->completed);
    EXPECT_FALSE(cell(2, "button_reward").visible());
    EXPECT_EQ(cell(2, "reward_receive_status_text").caption(), "Received");
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(strip.not_taken(), 1); // the first rank, reached, still waits

    // A take while the first reward still flies goes out without a flight of its own.
    mark();
    EXPECT_TRUE(strip.take(1));
    EXPECT_TRUE(traced("flight").empty());
    EXPECT_TRUE((*shared)[0].taken);
}

} // namespace
} // namespace city::competitions
