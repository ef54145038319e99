/*
 * Checks that the clan quests window shows the right rows after its first task is completed. Each
 * case puts a different task, or none, behind task 21, completes 21 by a scheduled event and
 * compares the rows with those of a table that was updated anew. It also checks whether the first
 * row kept its widget or got another one.
 */
#include "engine/ui/list.h"
#include "harness/game_test.h"
#include "headless/screen_printer.h"
#include "neighborhood/quests/generated_quests_manager.h"

namespace city::neighborhood {
namespace {

// The list is flat, with a parent's properties before those of its children, so a changed order of
// widgets shows up as a difference too.
void collect(const widget& each, std::vector<property_list>& content)
{
    content.push_back(headless::properties_of(each));
    for (const widget& child : each.children())
        collect(child, content);
}

struct next_task {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    /// The data of task 23 as the state's JSON text; empty for no task behind 21.
    const char* data;
    // Whether the first row is still the same widget once task 21 is gone, and not merely one that
    // looks equal.
    bool keeps_widgets;
};

// The quotes are escaped because each text is placed inside a JSON string. The widget is kept when
// the next task also has goal images and a known reward: the first case changes the action, count
// and reward amount, the second has two images instead of one. It is not kept without images, with
// the unknown reward 9999 or with no next task.
constexpr next_task next_tasks[] = {
    {"another_task_of_the_same_look",
        R"({\"g\": [{\"t\": \"event\", \"a\": \"sell_barn\", \"k\": \"clan_seal\", \"c\": 3, \"d\": \"*GoalSell\", )"
        R"(\"i\": [{\"t\": \"standart\", \"n\": \"quest_house\"}]}], \"r\": [{\"9060\": 70}], )"
        R"(\"d\": {\"item_id\": 9500, \"order_index\": 1, \"order_version\": 1}})",
        true},
    {"another_task_of_the_same_look_with_other_goal_images",
        R"({\"g\": [{\"t\": \"event\", \"a\": \"pick_house\", \"k\": \"event\", \"c\": 4, \"d\": \"*GoalPickHouses\", )"
        R"(\"i\": [{\"t\": \"standart\", \"n\": \"quest_factory\"}, {\"t\": \"standart\", \"n\": \"quest_badge\"}]}], )"
        R"(\"r\": [{\"9060\": 50}], \"d\": {\"item_id\": 9500, \"order_index\": 1, \"order_version\": 1}})",
        true},
    {"a_task_without_goal_images",
        R"({\"g\": [{\"t\": \"event\", \"a\": \"pick_house\", \"k\": \"event\", \"c\": 4, \"d\": \"*GoalPickHouses\"}], )"
        R"(\"r\": [{\"9060\": 50}], \"d\": {\"item_id\": 9500, \"order_index\": 1, \"order_version\": 1}})",
        false},
    {"a_task_with_a_reward_the_game_does_not_know",
        R"({\"g\": [{\"t\": \"event\", \"a\": \"pick_house\", \"k\": \"event\", \"c\": 4, \"d\": \"*GoalPickHouses\", )"
        R"(\"i\": [{\"t\": \"standart\", \"n\": \"quest_house\"}]}], \"r\": [{\"9999\": 5}], )"
        R"(\"d\": {\"item_id\": 9500, \"order_index\": 1, \"order_version\": 1}})",
        false},
    {"no_task_behind", "", false},
};

/// The clan quests window with the experience task 21 in its first row and another task, or none, behind it.
class clan_quests_window : public game_test, public testing::WithParamInterface<next_task> {
protected:
    clan_quests_window()
    {
        play("include ../../../scenarios/neighborhood/clan_quests.steps");
        std::string order = R"([{"id": 21, "state": 0, "time_left": 1800, "data": ")" + std::string(first) + "\"}";
        // An empty text adds no second element, so task 21 is then alone in the list.
        if (const std::string_view next = GetParam().data; !next.empty())
            order += R"(, {"id": 23, "state": 0, "time_left": 1800, "data": ")" + std::string(next) + "\"}";
        play(R"(state {"country": {"generated_quests": {"generated_quest_order": )" + order + "]}}}");
        // Opened last, so that the table is first filled from the list set just above.
        play(
            "open show_quest_list\ntap neighborhood_quest_cell/clan_quest_cell\nexpect opened ui_generated_quests_dlg");
    }

    // Looks the table up anew on each call, so no handle is held across the completion.
    list_widget table() { return list_widget(at("ui_generated_quests_dlg/quests_table")); }

    /// Everything that can be read of each widget in the table's rows, in the order of the tree.
    std::vector<property_list> rows_content()
    {
        std::vector<property_list> content;
        for (const widget& cell : table().get_cells())
            collect(cell, content);
        return content;
    }

    static constexpr const char* first =
        R"({\"g\": [{\"t\": \"event\", \"a\": \"pick_house\", \"k\": \"event\", \"c\": 10, \"d\": \"*GoalPickHouses\", )"
        R"(\"i\": [{\"t\": \"standart\", \"n\": \"quest_house\"}]}], \"r\": [{\"9060\": 50}], )"
        R"(\"d\": {\"item_id\": 9500, \"order_index\": 1, \"order_version\": 1}})";
};

TEST_P(clan_quests_window, a_completed_task_leaves_the_rows_as_a_fresh_table_shows_them)
{
    const widget row_before = table().cell(0);
    // A counter of -1 marks the goal as done, before the event reports the completion.
    get_generated_quests_manager()->write_quest(21)->counters = {-1};
    play("schedule generated_quest_complete user_id=1001 neighborhood_id=7 quest_id=21");
    settle();
    EXPECT_EQ(table().cell(0) == row_before, GetParam().keeps_widgets);
    // Taken before update_content, which would otherwise hide any row that the completion left out
    // of date.
    const std::vector<property_list> shown = rows_content();
    table().update_content();
    EXPECT_EQ(shown, rows_content());
}

INSTANTIATE_TEST_SUITE_P(next_tasks, clan_quests_window, testing::ValuesIn(next_tasks),
    [](const testing::TestParamInfo<next_task>& info) { return info.param.name; });

} // namespace
} // namespace city::neighborhood
