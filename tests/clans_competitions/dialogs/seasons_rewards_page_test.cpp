/*
 * Checks the season rewards page with a season of its own and a clan rating that each fixture
 * chooses. The constructor rewrites the sample scenario to that rating and to the steps the clan
 * has earned, open_page then opens the window and switches to the tab, and the tests compare the
 * page's answers with its cells. Reaching a step by points, having it earned and having taken it
 * are separate things, and the cells show them differently. The page's methods count cells from 1,
 * while widget paths and reward_indexes count from 0.
 */
#include "clans_competitions/dialogs/clans_competitions_dlg.h"
#include "clans_competitions/dialogs/seasons_rewards_page.h"
#include "engine/platform/formats.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

#include <fstream>

namespace city::clans_competitions {
namespace {

/// The summer season pays a clan banner at 100 points, 1500 gold at 300 and three medals at 600.
constexpr std::string_view gold_season =
    R"(config clans_competition {"seasons": [{"start_cn_number": 53, "end_cn_number": 56, "description_key": "clans_season_spring", "icon": "clans_season_1", "gui_icon": "clans_season_1_gui", "rewards_icon": "clans_season_1_rewards", "person": "person_harbour_master", "multiply_scores_actions": {"2": true}, "season_rewards": [{"min_rating_score": 100, "clan_rewards": {"clan_banner": {"quantity": 1}}}, {"min_rating_score": 300, "user_rewards": {"season_medal": {"quantity": 1}, "coins": {"quantity": 500}}}, {"min_rating_score": 600, "user_rewards": {"season_medal": {"quantity": 2}}}]}, {"start_cn_number": 57, "end_cn_number": 60, "description_key": "clans_season_summer", "icon": "clans_season_2", "gui_icon": "clans_season_2_gui", "rewards_icon": "clans_season_2_rewards", "person": "person_lighthouse_keeper", "multiply_scores_actions": {"3": true}, "season_rewards": [{"min_rating_score": 100, "clan_rewards": {"clan_banner": {"quantity": 1}}}, {"min_rating_score": 300, "user_rewards": {"gold": {"quantity": 1500}}}, {"min_rating_score": 600, "user_rewards": {"season_medal": {"quantity": 3}}}]}], "seasons_extra": {"approximate_duration": 604800000}, "user_client_flags": {"unique_emblem_bg_moon": {"type": "int", "flag_data": {"tags": ["unique_emblem", "bg", "moon"]}, "require_roles": [1, 2]}, "unique_emblem_symbol_anchor": {"type": "int", "flag_data": {"tags": ["unique_emblem", "symbol", "anchor"]}}, "last_seen_tab": {"type": "text"}}})";

// Without arguments the rating is 320, past the steps at 100 and 300, and the step with index 1,
// the gold, is earned.
class seasons_rewards_page_test : public game_test {
protected:
    explicit seasons_rewards_page_test(double points = 320, std::string_view earned = "1") : game_test(gold_season)
    {
        // The sample competitions, with the clan's season rating and the steps that it earned.
        std::ifstream file("scenarios/clans_competitions/competitions.steps");
        // The path is relative, so the tests need a working directory that holds scenarios. The
        // sample is read as text instead of being included, because its numbers have to be changed
        // before it is played.
        std::string steps{std::istreambuf_iterator<char>(file), {}};
        // The sample's includes are relative to its own directory; once the text is played from
        // here they have to start from another one.
        replace_all(steps, "include ../neighborhood/", "include ../../../scenarios/neighborhood/");
        // The searched text must match the sample to the letter: if it is not found nothing is
        // replaced, and the fixtures with other points would run on the sample's rating. The
        // earned steps are inserted as list text, so "0, 1" becomes [0, 1] and an empty text an
        // empty list.
        replace_all(steps, R"("rating_score": 320, "rewards": {"57": [1]})",
            fmt::format(R"("rating_score": {}, "rewards": {{"57": [{}]}})", points, earned));
        play(steps);
    }

    static void replace_all(std::string& text, std::string_view from, const std::string& to)
    {
        // The search goes on behind the inserted text. Otherwise a replacement that contains the
        // searched text would be found again without end. The searched text must not be empty.
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    seasons_rewards_page& open_page()
    {
        play(R"(tap clans_competitions_hud_button/clans_competitions_button
            tap tab_widget_4)");
        // The lookup needs the tab tapped above in an open window; a page of another type makes
        // the reference cast throw.
        auto* window = desktop().find_child("ui_clans_competitions_dlg").scripting_object<clans_competitions_dlg>();
        return dynamic_cast<seasons_rewards_page&>(*window->page(competitions_tab::season_rewards));
    }
};

TEST_F(seasons_rewards_page_test, gold_flies_to_its_button_once_the_take_succeeds)
{
    const seasons_rewards_page& page = open_page();
    // Two steps are reached, so the active cell is 2, which is widget 1. Of these only the gold is
    // earned and still to be taken, hence one abandoned reward.
    EXPECT_EQ(page.active_cell_index(), 2);
    EXPECT_EQ(page.get_abandoned_rewards_count(), 1);
    // The expected caption uses the game's own grouping, so the test does not fix the separator.
    play(fmt::format("expect widget seasons_rewards_spinboard/1/reward_count caption=\"x {}\"",
        framework().formats().format_digit_grouping(1500)));
    play(R"(expect hidden seasons_rewards_spinboard/1/info_button
        expect visible seasons_rewards_spinboard/2/info_button
        expect widget seasons_rewards_spinboard/0/reward_count caption="")");

    // The request names the step by its index from 0. Once it succeeds the label replaces the open
    // reward, and the count below drops from 1 to 0.
    play(R"(tap seasons_rewards_spinboard/1/take_reward_button
        expect sent cn_take_rewards_for_season reward_indexes=1
        expect flight gold to bucks_button
        expect visible seasons_rewards_spinboard/1/received_reward_label)");
    EXPECT_EQ(page.get_abandoned_rewards_count(), 0);
}

struct seasons_rewards_at_600 : seasons_rewards_page_test {
    seasons_rewards_at_600() : seasons_rewards_page_test(600, "0, 1") {}
};

TEST_F(seasons_rewards_at_600, equal_points_reach_a_step_and_an_earned_clan_reward_counts_as_taken)
{
    // 600 points equal the last step, which is enough to reach it. Only the steps 0 and 1 are
    // earned, so cell 1, the clan banner, counts as completed without a take, cell 2 waits for the
    // player, and cell 3 is reached but unavailable and therefore gray. The right part of its bar
    // stays hidden, as no points go beyond the step.
    const seasons_rewards_page& page = open_page();
    EXPECT_EQ(page.active_cell_index(), 3);
    EXPECT_TRUE(page.user_has_completed_reward(1));
    EXPECT_FALSE(page.user_has_completed_reward(2));
    EXPECT_TRUE(page.user_has_unavailable_reward(3));
    play(R"(expect visible seasons_rewards_spinboard/0/received_reward_label
        expect widget seasons_rewards_spinboard/2/cell_top image_name=state_shewron_green
        expect hidden seasons_rewards_spinboard/2/progress_bg_fill_right
        expect visible seasons_rewards_spinboard/2/grayscaled
        expect visible seasons_rewards_spinboard/2/grayscaled/take_reward_button)");
}

struct seasons_rewards_at_50 : seasons_rewards_page_test {
    seasons_rewards_at_50() : seasons_rewards_page_test(50, "") {}
};

TEST_F(seasons_rewards_at_50, the_bar_fills_by_the_rating)
{
    const seasons_rewards_page& page = open_page();
    // No step is reached, which is reported as no value and not as cell 0.
    EXPECT_EQ(page.active_cell_index(), std::nullopt);
    // Half of the first step's 100 points; no cell is reached, so the first one shows the rating by its left half.
    play(R"(expect widget seasons_rewards_spinboard/0/progress_bg_fill_left width=43
        expect visible seasons_rewards_spinboard/0/progress_label_left_half
        expect widget seasons_rewards_spinboard/0/cell_top image_name=state_shewron_blue
        expect hidden seasons_rewards_spinboard/0/take_reward_button)");
    play("expect widget seasons_rewards_spinboard scroll_pos=0");
}

struct seasons_rewards_at_700 : seasons_rewards_page_test {
    seasons_rewards_at_700() : seasons_rewards_page_test(700, "1, 2") {}
};

TEST_F(seasons_rewards_at_700, beyond_the_last_step_the_bar_runs_to_the_end)
{
    open_page();
    // 700 is 100 past the last step, so the right part of the bar appears at its full width of 86,
    // of which the 43 at 50 points is half. Step 2 is earned here, so its button can be used,
    // unlike the gray one at 600 points.
    play(R"(expect visible seasons_rewards_spinboard/2/progress_bg_fill_right
        expect widget seasons_rewards_spinboard/2/progress_bg_fill_right width=86
        expect visible seasons_rewards_spinboard/2/take_reward_button)");
}

TEST_F(seasons_rewards_page_test, the_countdown_shows_the_season_end_and_a_late_answer_finds_nothing)
{
    open_page();
    wait(400);
    play(R"(expect visible season_rewards/time_bg
        expect hidden season_rewards/timer_dummy)");
    // The answer takes 1s and the window is closed before it comes. The wait of 2s makes sure that
    // it has arrived, so the missing flight shows that it was dropped and not merely late.
    play(R"(server delay cn_take_rewards_for_season 1s
        tap seasons_rewards_spinboard/1/take_reward_button
        tap dialog.close_button
        expect closed ui_clans_competitions_dlg
        wait 2s
        expect not flight)");
}

} // namespace
} // namespace city::clans_competitions
