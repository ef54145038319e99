/*
 * Checks which rewards the congratulation window is given when it is opened for a season, for a
 * place or by a server message. The fixture registers its own window class under the dialog's id
 * before the scenario is played, and `shown` waits for the queue and returns the parameters that
 * the window received. Where no window is expected, the tests compare the size of the message
 * queue.
 */
#include "clans_competitions/clans_competitions_utils.h"
#include "engine/engine.h"
#include "engine/module.h"
#include "engine/ui/dialog.h"
#include "engine/ui/message_queue.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "support/text.h"

namespace city::clans_competitions {

// GoogleTest finds this through the namespace of `reward_entry`, so it must stay outside the
// unnamed namespace below.
void PrintTo(const reward_entry& entry, std::ostream* out)
{
    *out << entry.item_name << " x" << entry.quantity;
}

namespace {

/// Stands in for the congratulation window, to show what it is given.
class reward_window final : public dialog, public ui_clans_competition_place_reward_params {};

class reward_windows_test : public game_test {
protected:
    reward_windows_test()
    {
        stand_in_module<reward_window>(ui_clans_competition_place_reward_dlg);
        play("include ../../scenarios/clans_competitions/competitions.steps");
    }

    // The window comes through a queue, so the game has to settle before it can be looked up.
    // Callers check the result for null before they read it.
    const ui_clans_competition_place_reward_params* shown()
    {
        settle();
        return at(ui_clans_competition_place_reward_dlg).scripting_object<ui_clans_competition_place_reward_params>();
    }
};

TEST_F(reward_windows_test, a_season_window_lists_the_personal_rewards_of_its_steps_in_rising_order)
{
    // The second season's steps: a clan banner only, a medal, then three medals and two laurels.
    clans_competitions_utils::show_season_rewards_dlg("2", {2, 1, 7}, 320);
    // Step numbers count from 0. Step 1 comes before step 2 although it was passed later, and 7
    // matches no step and adds nothing. The medals of the two steps stay separate entries.
    const auto* window = shown();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->m_rewards_list,
        (std::vector<reward_entry>{{"season_medal", 1}, {"clan_laurel", 2}, {"season_medal", 3}}));
    EXPECT_EQ(window->m_params,
        (reward_window_params{.rating = 320, .person = "person_lighthouse_keeper", .image_prize = "clans_season_2"}));
}

TEST_F(reward_windows_test, a_place_reward_names_its_items_and_skips_ids_without_a_type)
{
    // Taken before the call, because a list in which no id has a type must not queue a window.
    const int waiting = framework().message_queue().size();
    clans_competitions_utils::show_competition_rewards_dlg({{"99999", 5}}, 3);
    EXPECT_EQ(framework().message_queue().size(), waiting);

    clans_competitions_utils::show_complex_competition_rewards_dlg({{"42", 5}, {"99999", 1}}, 3, 100);
    const auto* window = shown();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->m_rewards_list, (std::vector<reward_entry>{{"clan_laurel", 5}}));
    EXPECT_EQ(window->m_params, (reward_window_params{.place = 3, .exp = 100, .person = "person_clan_judge"}));
}

TEST_F(reward_windows_test, a_reward_message_of_many_grants_queues_their_windows_in_proportion_to_them)
{
    const double growth = growth_per_item(2'000, [&](int count) {
        // The backslashes stay in the raw string, since the grants are put inside a quoted JSON
        // text.
        std::vector<std::string> grants(count, R"({\"main\": {\"3\": {\"42\": 5}}})");
        const std::string answer = fmt::format(R"(response {{"country": {{"messages": {{"message": [{{
            "code": "reward_for_competitions_of_neighborhoods", "rewards": "[{}]"}}]}}}}}})",
            join(grants, ","));
        const int waiting = framework().message_queue().size();
        const double seconds = seconds_of([&] { play(answer); });
        // Leaves room for one window that has already left the queue to be shown.
        EXPECT_GE(framework().message_queue().size(), waiting + count - 1);
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

} // namespace
} // namespace city::clans_competitions
