/*
 * Checks how the FAQ window stacks its cells and sizes each one from its texts and icon. The
 * helper opens the window and returns its table, so replaced strings and the device have to be set
 * before that call. Positions are measured from the lower edge, so a cell's top is its y plus its
 * height, and cells further down the list have smaller y values.
 */
#include "engine/ui/list.h"
#include "harness/game_test.h"

namespace city::clans_competitions {
namespace {

class faq_dlg_test : public game_test {
protected:
    // The preparation is handed to the base constructor, so that a derived fixture can choose its
    // device before any test step runs.
    explicit faq_dlg_test(std::string_view preparation = "") : game_test(preparation) {}

    list_widget open_faq()
    {
        play("open ui_clans_competitions_faq_dlg");
        return list_widget(at("ui_clans_competitions_faq_dlg/info_table"));
    }
};

TEST_F(faq_dlg_test, fourteen_cells_stand_one_under_another_as_tall_as_their_texts)
{
    const list_widget table = open_faq();
    ASSERT_EQ(table.cell_count(), 14);
    // The first cell's top must meet the table's upper edge. Each cell's y then becomes the top
    // expected of the next one, so a gap or an overlap shows up at its index.
    double bottom = table.rect().height;
    for (int index = 0; index < 14; ++index) {
        const widget cell = table.cell(index);
        EXPECT_EQ(cell.tag(), fmt::format("faq_cell_{}", index));
        EXPECT_DOUBLE_EQ(cell.rect().y + cell.rect().height, bottom) << index;
        bottom = cell.rect().y;
    }
    // The last cell's y, negative once the list outgrows the view, gives the height of all cells
    // together.
    EXPECT_DOUBLE_EQ(table.scroll_height(), table.rect().height - bottom);

    // The first cell has no divider, as nothing stands above it. The first and last cells have
    // backgrounds of their own, and those between share item_back.
    play(R"(expect widget faq_cell_0/info_title caption="What are clan competitions?"
        expect widget faq_cell_13/info_icon image_name=ui_clans_competitions_faq_icon_4
        expect visible faq_cell_0/first_item_back
        expect hidden faq_cell_0/item_back
        expect hidden faq_cell_0/grid_divider
        expect visible faq_cell_13/last_item_back
        expect visible faq_cell_5/item_back
        expect visible faq_cell_5/grid_divider)");

    // The question stands above the answer; the divider runs along the upper edge, and a middle background reaches
    // under both dividers.
    const widget middle = table.cell(5);
    const double height = middle.rect().height;
    const rectangle title = middle.child("info_title").rect();
    const rectangle text = middle.child("info_description").rect();
    EXPECT_DOUBLE_EQ(text.y, 8);
    EXPECT_DOUBLE_EQ(title.y, text.height + 8);
    EXPECT_DOUBLE_EQ(middle.child("grid_divider").rect().y, height - 2);
    // The background runs from 3 below the cell to 1 above it, which makes height + 4. The first
    // cell's background keeps to the cell exactly.
    EXPECT_EQ(middle.child("item_back").rect(), (rectangle{0, -3, 760, height + 4}));
    EXPECT_EQ(table.cell(0).child("first_item_back").rect(), (rectangle{0, 0, 760, table.cell(0).rect().height}));
}

TEST_F(faq_dlg_test, a_long_answer_makes_only_its_cell_taller_and_a_tall_icon_sets_a_short_one)
{
    play(
        R"(string *CityClansCompetitionsFaqDescription2 "A very long answer that runs on and on, far past the width of its label, so that it has to wrap over several lines of the cell and make that cell taller than the others around it, however wide the screen.")");
    // Text keys count from 1 and cells from 0, so these strings belong to cell 2. One character
    // each keeps the texts lower than the icon, which then sets the height.
    play(R"(string *CityClansCompetitionsFaqTitle3 "?")");
    play(R"(string *CityClansCompetitionsFaqDescription3 "!")");
    const list_widget table = open_faq();
    EXPECT_GT(table.cell(1).rect().height, table.cell(6).rect().height);
    // Its 204 characters of 10 wrap at the label's 620 into four lines of 24, and the gap of 8 follows.
    EXPECT_DOUBLE_EQ(table.cell(1).child("info_description").rect().height, 4 * 24 + 8);
    // The icon's laid-out y of 10 and its height of 90.
    EXPECT_DOUBLE_EQ(table.cell(2).rect().height, 100);
    // The icon ends up at 8, so its upper edge is at 98, just under the 2 that the divider takes
    // from the height of 100.
    EXPECT_DOUBLE_EQ(table.cell(2).child("info_icon").rect().y, 8);
}

class faq_dlg_tablet_test : public faq_dlg_test {
protected:
    faq_dlg_tablet_test() : faq_dlg_test("device tablet") {}
};

TEST_F(faq_dlg_tablet_test, icons_take_the_tablet_suffix)
{
    open_faq();
    // The suffix follows the icon's number, and the rest of the name is the same as on other
    // devices.
    play("expect widget faq_cell_1/info_icon image_name=ui_clans_competitions_faq_icon_2_ipad");
}

} // namespace
} // namespace city::clans_competitions
