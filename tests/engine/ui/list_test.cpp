/*
 * Builds lists on the desktop and checks where their cells stand, when cells are made and what a
 * tap or a drag reaches. A list takes the count and the cells from its delegate, either in
 * update_content() or on the next turn, which jump(0) runs. Cell rectangles are relative to the
 * list and move with its scroll; y grows upwards, so the first cell of a table stands at the
 * largest y. Scroll positions are held within the content, so some expected values are the end of
 * the list rather than the place asked for.
 */
#include "engine/growth.h"
#include "engine/ui/list.h"
#include "engine/ui/ui_test.h"

namespace city {
namespace {

// The delegate from buttons() reads m_count when it is called, so a test changes the number of
// cells by setting it and letting the list build again.
class list_test : public ui_test {
protected:
    list_widget make_list(std::string_view members)
    {
        // The members go into a JSON object after a comma, so there must be at least one and no
        // trailing comma. The doubled braces are how fmt writes a single one.
        return list_widget(build(desktop(), fmt::format(R"({{"rect": [200, 200, 320, 100], {}}})", members)));
    }

    // Three cells and two gaps fill the width: (320 - 2 * 10) / 3 = 100, so cells start 110 apart.
    // The scroll positions expected of a spinboard below rest on this.
    list_widget spinboard() { return make_list(R"("type": "lumo_spinboard", "visible_count": 3, "item_spacing": 10)"); }

    list_delegate buttons()
    {
        return {[this] { return m_count; },
            [this](const widget& list, int index, const rectangle& rect) {
                return list.create_child(rect).set_action(note(to_text(index)));
            }};
    }

    int m_count = 7;
};

TEST_F(list_test, cells_stand_in_reading_order)
{
    // A spinboard of one row puts cell 3 at 3 * 110 = 330. With two rows its cells run down a
    // column first, so cell 3 is the lower one of the second column. In the table with cells 20
    // high it ends 4 * 20 = 80 below the top, at y 20.
    const std::pair<const char*, rectangle> fourth_cells[] = {
        {R"("type": "lumo_spinboard", "visible_count": 3, "item_spacing": 10)", {330, 0, 100, 100}},
        {R"("type": "lumo_spinboard", "cell_width": 60, "rows": 2)", {60, 0, 60, 50}},
        {R"("type": "lumo_table", "cell_height": 20)", {0, 20, 320, 20}},
        {R"("type": "lumo_table", "visible_count": 2, "rows": 2)", {160, 0, 160, 50}},
    };
    for (const auto& [members, rect] : fourth_cells)
        EXPECT_EQ(make_list(members).set_delegate(buttons()).update_content().cell(3).rect(), rect) << members;
}

TEST_F(list_test, cells_of_their_own_heights_follow_one_another)
{
    const list_widget table = make_list(R"("type": "lumo_table", "cell_height": 20, "item_spacing": 5)");
    table.set_table_options({.using_custom_cell_size = true, .using_scroll_to_top_on_cell_create = true});
    m_count = 4;
    table.set_delegate({[this] { return m_count; },
        [](const widget& list, int index, const rectangle& rect) {
            return list.create_child(rectangle{rect.x, rect.y, rect.width, 10.0 * (index + 1)});
        }});
    table.update_content();
    // 10, 20, 30 and 40 high, with 5 between them: 115 in all, in a list 100 high.
    EXPECT_DOUBLE_EQ(table.scroll_height(), 115);
    // Counted down from the top at 100: 100 - 10 = 90, then 90 - 5 - 20 = 65 for cell 1, 65 - 5 -
    // 30 = 30 and 30 - 5 - 40 = -15.
    EXPECT_EQ(table.cell(0).rect(), (rectangle{0, 90, 320, 10}));
    EXPECT_EQ(table.cell(2).rect(), (rectangle{0, 30, 320, 30}));
    EXPECT_EQ(table.cell(3).rect(), (rectangle{0, -15, 320, 40}));
    // The last cell cannot come to the middle: the list stops at its end.
    table.center_on_cell(3);
    // Centring would need a scroll of 45, but 115 of content in 100 of list leaves 15.
    EXPECT_DOUBLE_EQ(table.scroll_pos().y, 15);
    EXPECT_EQ(table.cell(3).rect(), (rectangle{0, 0, 320, 40}));
}

TEST_F(list_test, cells_made_on_demand_stand_where_the_delegates_heights_say_before_they_are_made)
{
    const list_widget table = make_list(R"("type": "lumo_table")");
    table.set_table_options({.using_custom_cell_size = true, .create_cells_on_demand = true});
    std::vector<int> made;
    // The heights are given apart from the cells, so the whole length of 10 * 40 is known while
    // seven cells are not made yet. Such a cell is counted but has no widget.
    table.set_delegate({.get_cell_count = [] { return 10; },
        .create_cell =
            [&made](const widget& list, int index, const rectangle& rect) {
                made.push_back(index);
                return list.create_child(rect);
            },
        .get_cells_cy = [] { return std::vector<double>(10, 40); }});
    table.update_content();
    // 40 high each in a table 100 high: the first three are in view.
    EXPECT_EQ(made, (std::vector<int>{0, 1, 2}));
    EXPECT_DOUBLE_EQ(table.scroll_height(), 400);
    EXPECT_EQ(table.cell_count(), 10);
    EXPECT_FALSE(table.cell(8));

    // Cell 8 runs from 320 to 360 below the top; its middle at 340 less half the list gives 290.
    // The view then spans 290 to 390 and touches cells 7, 8 and 9, while 3 to 6 are passed over
    // without being made.
    table.center_on_cell(8, false);
    EXPECT_DOUBLE_EQ(table.scroll_pos().y, 290);
    EXPECT_EQ(made, (std::vector<int>{0, 1, 2, 7, 8, 9}));
    EXPECT_EQ(table.cell(8).rect(), (rectangle{0, 30, 320, 40}));
    table.set_scroll_pos_validate({0, 1000}, false);
    EXPECT_DOUBLE_EQ(table.scroll_pos().y, 300) << "kept within the table's ends";
}

TEST_F(list_test, a_long_table_made_on_demand_builds_and_scrolls_in_proportion_to_its_cells)
{
    const list_widget table = make_list(R"("type": "lumo_table")");
    table.set_table_options({.using_custom_cell_size = true, .create_cells_on_demand = true});
    int made = 0;
    int count = 0;
    table.set_delegate({.get_cell_count = [&count] { return count; },
        .create_cell =
            [&made](const widget& list, int, const rectangle& rect) {
                ++made;
                return list.create_child(rect);
            },
        .get_cells_cy = [&count] { return std::vector<double>(static_cast<std::size_t>(count), 40); }});
    const auto seconds_for = [&](int size) {
        count = size;
        // Reset for each size, so the count checked at the end is that of the last run alone:
        // three cells at the start and three around each of the four places jumped to, which lie
        // too far apart to share any.
        made = 0;
        return seconds_of([&] {
            table.update_content();
            for (int step = 1; step <= 4; ++step) {
                table.center_on_cell(size * step / 5, false);
                framework().turn();
            }
        });
    };
    EXPECT_LT(growth_per_item(8000, seconds_for), 3);
    EXPECT_EQ(made, 3 + 4 * 3) << "only what comes into view is made";
}

TEST_F(list_test, a_cell_made_on_a_later_turn_brings_a_table_so_set_back_to_its_start)
{
    for (const bool to_top : {false, true}) {
        const list_widget table = make_list(R"("type": "lumo_table")");
        table.set_table_options({.using_custom_cell_size = true, .using_scroll_to_top_on_cell_create = to_top});
        bool is_ready = false;
        table.set_delegate({[] { return 3; },
            [&is_ready](const widget& list, int index, const rectangle& rect) {
                const widget cell = list.create_child({rect.x, rect.y, rect.width, 60});
                // Cell 2 is refused until is_ready, so it comes later than the first build. The
                // two cells of 60 already allow a scroll of 120 - 100 = 20.
                return index < 2 || is_ready ? cell : widget();
            }});
        table.update_content().set_scroll_pos({0, 20});
        ASSERT_DOUBLE_EQ(table.scroll_pos().y, 20) << to_top;
        is_ready = true;
        jump(0);
        EXPECT_DOUBLE_EQ(table.scroll_pos().y, to_top ? 0 : 20) << to_top;
        EXPECT_DOUBLE_EQ(table.cell(0).rect().y, to_top ? 40 : 60) << to_top;
    }
}

TEST_F(list_test, a_named_delegate_fills_the_list_after_init)
{
    const window opened = open({[this](dialog& self) {
        // The layout names a delegate that is bound only on the next line, so an unknown name must
        // not be final while the window is in its init.
        build(self.view(), R"({"type": "lumo_table", "tag": "list", "rect": [0, 0, 100, 100], "delegate": "rows"})");
        self.bind_delegate("rows", buttons());
    }});
    jump(0);
    EXPECT_EQ(opened.child("list").childs_count(), 7);
}

TEST_F(list_test, a_cell_out_of_sight_takes_no_tap_until_it_is_scrolled_to)
{
    const list_widget list = spinboard().set_delegate(buttons()).update_content();
    tap(list.cell(4));
    EXPECT_EQ(calls(), "");

    scroll_into_view(list.cell(4));
    tap(list.cell(4));
    // Tapping the list hits its middle, 160 from the left. Centring cell 6 would need a scroll of
    // 550, but the content, 7 * 110 - 10 = 760 wide, ends at 440, so the tap falls on 600, inside
    // cell 5.
    tap(list.center_on_cell(2));
    tap(list.center_on_cell(6));
    EXPECT_EQ(calls(), "4 2 5") << "the list stops at its end";

    m_count = 2;
    EXPECT_EQ(list.update_content().scroll_pos(), vector2());
}

/// A finger from one place to another, along the way over a few turns.
void drag_along(vector2 from, vector2 to)
{
    framework().windows().touch({from, touch_action_press});
    for (int move = 1; move <= 4; ++move)
        framework().windows().touch({from + (to - from) * move / 4, touch_action_move});
    framework().windows().touch({to, touch_action_release});
}

TEST_F(list_test, a_spinboard_follows_a_drag_unless_its_horizontal_scrolling_is_switched_off)
{
    const list_widget list = spinboard().set_delegate(buttons()).update_content();
    const vector2 middle = center_of(list.screen_rect());
    drag_along(middle, middle - vector2(110, 0));
    EXPECT_EQ(list.scroll_pos(), vector2(110, 0));

    // Another 110 would still be short of the end at 440, so an unchanged position comes from the
    // switch and not from the limit.
    list.set_enable_horizontal_scroll(false);
    drag_along(middle, middle - vector2(110, 0));
    EXPECT_EQ(list.scroll_pos(), vector2(110, 0)) << "switched off, it stays where it is";
}

TEST_F(list_test, a_scroll_before_the_first_build_is_kept)
{
    const list_widget table = make_list(R"("type": "lumo_table", "cell_height": 20)");
    m_count = 30;
    // Nothing is built yet, so the request has to wait for the first turn. Cell 12 has its middle
    // at 12.5 * 20 = 250, and a scroll of 200 brings it under the tap.
    table.set_delegate(buttons()).center_on_cell(12);
    jump(0);
    tap(table);
    EXPECT_EQ(calls(), "12");
}

TEST_F(list_test, a_pager_goes_through_the_pages_and_back_to_the_first)
{
    const pager_widget pager(build(desktop(), R"({"type": "lumo_pager", "rect": [200, 150, 320, 20]})"));
    // Seven cells at three to a page make three pages, the last with one cell.
    pager.bind(spinboard().set_delegate(buttons()).update_content());
    EXPECT_EQ(pager.page_count(), 3);
    for (const int page : {1, 2, 0}) {
        tap(pager);
        EXPECT_EQ(pager.current_page(), page);
    }
}

TEST_F(list_test, a_button_may_rebuild_the_list_that_it_sits_in)
{
    const list_widget list = spinboard().set_delegate(buttons()).update_content();
    // Rebuilding destroys the cell whose action is still running. The text is read after that and
    // is long enough to live on the heap in the common standard libraries, so the callback's
    // captures must stay alive until it returns.
    const widget old_cell = list.cell(0).set_action([this, list, text = std::string(40, 'x')] {
        m_count = 1;
        list.update_content();
        m_calls.push_back(text);
    });
    tap(old_cell);

    EXPECT_FALSE(old_cell);
    EXPECT_EQ(list.childs_count(), 1);
    EXPECT_EQ(calls(), std::string(40, 'x'));
}

TEST_F(list_test, create_cell_may_rebuild_or_destroy_its_list)
{
    const list_widget list = spinboard();
    // The delegate replaces itself and asks for a rebuild from inside a build. The build under way
    // finishes with its two cells, and the seven come on the next turn.
    list.set_delegate({[] { return 2; },
        [&](const widget&, int, const rectangle& rect) {
            return list.set_delegate(buttons()).update_content().create_child(rect);
        }});
    EXPECT_EQ(list.update_content().childs_count(), 2);
    jump(0);
    EXPECT_EQ(list.childs_count(), 7);

    list.set_delegate({[] { return 3; },
        [&](const widget&, int index, const rectangle&) {
            m_calls.push_back(to_text(index));
            // Once the list is gone the build must stop: cells 1 and 2 are not asked for.
            list.destroy();
            return widget();
        }});
    jump(0);
    EXPECT_EQ(calls(), "0");
}

TEST_F(list_test, a_cell_that_was_not_given_is_asked_for_again)
{
    bool is_ready = false;
    const list_widget list = spinboard();
    list.set_delegate({[] { return 2; },
        [&](const widget& parent, int index, const rectangle& rect) {
            m_calls.push_back(to_text(index));
            const widget cell = parent.create_child(rect);
            return index == 0 || is_ready ? cell : widget();
        }});
    jump(0);
    is_ready = true;
    jump(0);
    jump(0);

    // Cell 0 is kept and not asked for again. The child made for the refused cell is removed, or
    // there would be three in the end.
    EXPECT_EQ(calls(), "0 1 1");
    EXPECT_EQ(list.childs_count(), 2);
}

} // namespace
} // namespace city

namespace city {
namespace {

/// A table whose cells are as tall as their index says: 10, 20, 30, ...
class own_heights_test : public list_test {
protected:
    list_widget table(bool from_bottom)
    {
        const list_widget made = make_list(R"("type": "lumo_table")");
        made.set_table_options({.using_custom_cell_size = true, .draw_cell_from_bottom = from_bottom});
        made.set_delegate({[this] { return m_count; },
            [](const widget& list, int index, const rectangle& rect) {
                return list.create_child({rect.x, rect.y, rect.width, 10.0 * (index + 1)});
            }});
        return made.update_content();
    }
};

TEST_F(own_heights_test, cells_stack_by_their_own_heights_from_the_top_or_from_the_bottom)
{
    m_count = 3;
    const list_widget top_down = table(false);
    EXPECT_DOUBLE_EQ(top_down.cell(0).rect().y, 90);
    EXPECT_DOUBLE_EQ(top_down.cell(2).rect().y, 40);
    EXPECT_DOUBLE_EQ(top_down.scroll_height(), 60);
    // The order on screen stays the same and the anchor changes: cell 0 now stands on the two
    // below it, at 30 + 20 = 50.
    const list_widget bottom_up = table(true);
    EXPECT_DOUBLE_EQ(bottom_up.cell(2).rect().y, 0) << "the last cell sits on the lower edge";
    EXPECT_DOUBLE_EQ(bottom_up.cell(0).rect().y, 50);
}

TEST_F(own_heights_test, an_added_cell_comes_on_the_next_turn_only_when_the_count_grew_and_a_removed_one_closes_up)
{
    m_count = 3;
    const list_widget made = table(true);
    made.add_cell();
    jump(0);
    EXPECT_EQ(made.cell_count(), 3) << "the delegate's count did not grow";
    m_count = 4;
    made.add_cell();
    EXPECT_EQ(made.get_cells().size(), 4U);
    EXPECT_FALSE(made.cell(3)) << "built on the next turn";
    jump(0);
    EXPECT_DOUBLE_EQ(made.cell(3).rect().height, 40);
    // The list drops the cell by itself, while the delegate's count stays 4. Cells of 20, 30 and
    // 40 remain, 90 in all, and are numbered from 0 again.
    made.remove_cell(0);
    EXPECT_EQ(made.cell_count(), 3);
    EXPECT_DOUBLE_EQ(made.scroll_height(), 90);
    EXPECT_DOUBLE_EQ(made.cell(0).rect().y, 40 + 30) << "the first left stands on the two after it";
}

TEST_F(own_heights_test, a_cell_drawn_from_the_bottom_is_centred_by_the_cells_below_it)
{
    m_count = 5;
    const list_widget bottom_up = table(true);
    // Only the last cell, 50 high, stands below the fourth, 40 high: its middle comes to the middle of the list.
    bottom_up.center_on_cell(3);
    // Unscrolled, the cell runs from 50 to 90 with its middle at 70. Here a growing scroll moves
    // the cells down, so 20 brings the middle to 50.
    EXPECT_DOUBLE_EQ(bottom_up.scroll_pos().y, 20);
    EXPECT_DOUBLE_EQ(bottom_up.cell(3).rect().y, 30);
}

} // namespace
} // namespace city
