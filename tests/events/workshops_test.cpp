/*
 * Drives the toy warehouse, its page arithmetic, the residence bubble and the goal cell through
 * scripts given to play(), then checks what the widgets show and what the trace and log recorded.
 * The fixtures' constructors set up the player's state before each test body, and the bodies
 * change that state further, so the order of their steps matters. The page test needs no game and
 * calls static functions directly. The goal cell runs on a widget built by hand, so that a refusal
 * to write can be told from a written caption.
 */
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/window.h"
#include "engine/ui/windows.h"
#include "events/workshops/christmas_warehouse_capacity.h"
#include "events/workshops/christmas_warehouse_page.h"
#include "events/workshops/new_year_2020_update_goal_cell.h"
#include "harness/game_test.h"

namespace city::new_year {
namespace {

class christmas_warehouse_test : public game_test {
protected:
    christmas_warehouse_test()
    {
        play("set room 115\n"
             "state {\"country\": {\"resources\": {\"bali_shed_capacity\": 6}}}\n"
             "give ny_toy_bear 3\ngive ny_toy_star 2\n"
             "place bali_warehouse_1 id=58130\nplace bali_workroom_1 id=58131");
    }

    christmas_warehouse_capacity& warehouse() { return m_engine.component<christmas_warehouse_capacity>(); }
};

// Five toys are held, yet the capacity still reads 6: get_shed_capacity() gives the resource set
// in the state and does not take the stored toys off.
TEST_F(christmas_warehouse_test, counts_free_room_by_the_board_and_toys_by_the_storage)
{
    EXPECT_EQ(warehouse().get_shed_capacity("dreamy_bali"), 6);
    EXPECT_EQ(warehouse().get_shed_capacity("no_such_board"), 0);
    const auto items = warehouse().get_store_items();
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].name, "ny_toy_bear");
    EXPECT_EQ(items[0].quantity, 3);
    EXPECT_EQ(items[1].name, "ny_toy_star");
    EXPECT_EQ(items[1].quantity, 2);

    // The toys were given to the player, not to the building, but with no warehouse on the field
    // the list is empty all the same.
    play("remove 58130");
    EXPECT_TRUE(warehouse().get_store_items().empty());
}

TEST_F(christmas_warehouse_test, the_full_message_leads_to_the_warehouse_and_then_on)
{
    // The pass with the warehouse has to come first, because the second one removes it and nothing
    // places it again.
    for (const bool on_field : {true, false}) {
        SCOPED_TRACE(on_field ? "with the warehouse" : "without it");
        if (!on_field)
            play("remove 58130");
        int moved = 0;
        // Without a fresh mark the second pass would still count the focus line of the first.
        mark();
        warehouse().show_full_christmas_warehouse_capacity([&moved] { ++moved; });
        play("expect text \"There is not enough room for all the toys in Santa's Pantry\"");
        play(fmt::format("expect widget {} theme_type=wood", framework().windows().get_active_modal_dialog().tag()));
        play("expect widget ok_button \"caption=Go to Warehouse\"\ntap ok_button");
        // With no warehouse there is nothing to focus on, but the callback still runs once, so the
        // player is led on in both passes.
        EXPECT_EQ(traced("focus bali_warehouse_1").size(), on_field ? 1U : 0U);
        EXPECT_EQ(moved, 1);
    }
}

TEST_F(christmas_warehouse_test, the_tooltip_glances_at_the_factory_and_comes_back)
{
    scene_view_service& view = framework().scene_view();
    const vector2 before = view.scroll_pos;
    mark();
    warehouse().show_full_christmas_warehouse_tooltip(nullptr);
    // Without a factory the view is not moved. The count of one below relies on this too, as no
    // second mark is set.
    EXPECT_TRUE(traced("focus").empty());

    warehouse().show_full_christmas_warehouse_tooltip(field().get_object_by_id(58131));
    EXPECT_EQ(traced("focus bali_workroom_1 58131").size(), 1U);
    EXPECT_EQ(view.scroll_pos, before);
    play("expect text \"There is not enough room for all the toys in Santa's Pantry\"");
}

TEST(christmas_warehouse_page, six_toys_to_a_screen_in_columns_of_two)
{
    struct row {
        int stored_types;
        int columns;
    };
    // A full screen adds three columns, and the rest adds one for each toy up to three: 9 toys are
    // 6 and 3, so 3 + 3 = 6 columns, while 13 are two full screens and one toy, so 7.
    for (const row& each : {row{0, 0}, row{2, 2}, row{4, 3}, row{6, 3}, row{7, 4}, row{9, 6}, row{13, 7}}) {
        SCOPED_TRACE(each.stored_types);
        EXPECT_EQ(christmas_warehouse_page::column_count(each.stored_types), each.columns);
    }
    // A screen's top row holds its first three items; the item below each stands three further on.
    for (const auto& [column, top] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {3, 6}, {5, 8}, {6, 12}})
        EXPECT_EQ(christmas_warehouse_page::top_item_index(column), top) << column;
}

using santa_residence_test = game_test;

TEST_F(santa_residence_test, without_a_running_order_shows_no_countdown)
{
    play("set room 115\nplace santa_residence id=58171\ntap-object 58171\nexpect hidden @bubble/timer_widget\n"
         "expect widget @bubble/bubble height=110\nexpect widget @bubble/caption y=70");
}

/// Four glade stages, of which the first two are reached; quest 58210 asks for the fourth, then for a quest that is
/// no stage.
class goal_cell_test : public game_test {
protected:
    goal_cell_test()
    {
        // A completed quest and one that is merely ready both count as reached, which gives the 2
        // in the expected captions.
        play("state {\"country\": {\"quests\": {\"58200\": {\"completed\": true}, \"58201\": {\"quest_ready\": "
             "true}, \"58210\": {}}}}");
    }

    std::string progress_of(std::string_view quest_id, int goal_index, std::string_view tag)
    {
        const widget cell = desktop().create_child().set_tag("goal_cell");
        // This caption survives only if set_content() gives up before writing its own.
        cell.create_child().set_tag("progress_label").set_caption("untouched");
        auto* script =
            create_scriptable_widget<new_year_2020_update_goal_cell>(new_year_2020_update_goal_cell::name, cell);
        script->quest_id = quest_id;
        script->goal_index = goal_index;
        script->object_quest_tag = tag;
        script->set_content();
        // Copied out first, since the cell is destroyed before the return.
        const std::string shown = cell.child("progress_label").caption();
        cell.destroy();
        return shown;
    }
};

TEST_F(goal_cell_test, counts_the_reached_stages_against_the_asked_one)
{
    struct row {
        std::string_view name;
        std::string_view quest_id;
        int goal_index;
        std::string_view tag;
        std::string_view shown;
        std::string_view logged;
    };
    for (const row& each : {
             row{"the fourth stage is stage 3", "58210", 0, "ny_snow_glade", "2 of 3", ""},
             row{"a quest that is no stage asks for none", "58210", 1, "ny_snow_glade", "2 of 0", ""},
             row{"no such quest", "58999", 0, "ny_snow_glade", "untouched", "quest is nil"},
             row{"no such goal", "58210", 2, "ny_snow_glade", "untouched", "goal is nil"},
             row{"no staged object", "58210", 0, "mill", "untouched", "can't get stage achievement by quest_tagmill"},
         }) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(progress_of(each.quest_id, each.goal_index, each.tag), each.shown);
        if (!each.logged.empty()) {
            EXPECT_TRUE(logged(fmt::format("[new_year_2020_update_goal_cell] {}", each.logged)));
        }
    }
}

} // namespace
} // namespace city::new_year
