/*
 * Checks the tables behind the train design window: which arrows show at each step of the player's
 * progress, how the finished tree looks, and which colours and textures the plates and arrows
 * take. Both trees run through the same two tests, with their drawings and expected counts given
 * by a tree_case. Progress is played by adding one drawing at a time to a held set, and is_present
 * decides from that set whether an arrow shows. The texture lookups are tested by themselves at
 * the end.
 */
#include "transport/research/train_design_data.h"

#include <gtest/gtest.h>

namespace city::transport {
namespace {

struct tree_case {
    std::string_view name;
    std::vector<std::string_view> drawings; ///< In the order that the player gets them.
    // Cells that are left once all the drawings are held.
    int train_count;
    // A negative number means that the count is not checked for this tree.
    int yellow_research_plates;
};

const tree_case trees[] = {
    {"local",
        {"drawing_train_transport1", "drawing_train_transport2", "drawing_train_transport3", "drawing_train_transport4",
            "drawing_train_transport5"},
        6, 9},
    {"world", {"drawing_train_transport8", "drawing_train_transport9", "drawing_train_transport10"}, 4, -1},
};

// An arrow with unlock_to_hide shows until that drawing is held, and its unlock_to_show is then
// not looked at. Otherwise it shows from the moment unlock_to_show is held, or from the start if
// it names nothing.
bool is_present(const design_arrow& arrow, const std::set<std::string_view>& held)
{
    if (!arrow.unlock_to_hide.empty())
        return !held.contains(arrow.unlock_to_hide);
    return arrow.unlock_to_show.empty() || held.contains(arrow.unlock_to_show);
}

class train_design_data : public testing::TestWithParam<tree_case> {};

// At every step of the player's progress, no two arrows of a cell draw on one widget, and every arrow names one.
TEST_P(train_design_data, arrows_never_share_a_widget_and_the_finished_tree_is_its_trains_joined_in_the_centre)
{
    const design_tree& tree = *all_cells_info(GetParam().name);
    std::set<std::string_view> held;
    // Step 0 is a player without drawings and the last step holds them all, so the five drawings
    // of the local tree give six steps.
    for (std::size_t step = 0; step <= GetParam().drawings.size(); ++step) {
        if (step > 0)
            held.insert(GetParam().drawings[step - 1]);
        for (const design_cell& cell : tree) {
            std::set<std::string_view> drawn;
            for (const design_arrow& arrow : cell.arrows) {
                // Asked of hidden arrows too, because the lookup answers with an empty name for a
                // piece or colour that it does not know.
                EXPECT_FALSE(arrow_color_names(arrow.color, arrow.type).empty()) << arrow.type;
                if (is_present(arrow, held)) {
                    // The set is new for each cell and step, so an insert fails only when two
                    // arrows present together use the same widget.
                    EXPECT_TRUE(drawn.insert(arrow.type).second) << arrow.type << " at step " << step;
                }
            }
        }
    }

    // By now held contains every drawing of the case, so what remains is the finished tree in
    // table order. A cell survives if it has no unlock_to_hide or names one outside that list.
    std::vector<const design_cell*> left;
    for (const design_cell& cell : tree) {
        EXPECT_EQ(cell.is_train(), cell.unlock_to_hide.empty());
        if (cell.unlock_to_hide.empty() || !held.contains(cell.unlock_to_hide))
            left.push_back(&cell);
    }
    // The neighbour checks below depend on the number of cells, so a wrong count ends the test
    // here.
    ASSERT_EQ(static_cast<int>(left.size()), GetParam().train_count);
    for (std::size_t at = 0; at < left.size(); ++at) {
        std::set<std::string_view> shown;
        for (const design_arrow& arrow : left[at]->arrows)
            if (is_present(arrow, held))
                shown.insert(arrow.type);
        EXPECT_EQ(shown.contains("arrow_h_c_left"), at + 1 < left.size()) << at;
        EXPECT_EQ(shown.contains("arrow_h_c_right"), at > 0) << at;
        // Each cell has one arrow per neighbour and no others. With four trains the sizes are 1,
        // 2, 2 and 1.
        EXPECT_EQ(shown.size(), static_cast<std::size_t>((at > 0) + (at + 1 < left.size()))) << at;
    }
}

TEST_P(train_design_data, plates_take_the_trees_colours)
{
    int yellow_research = 0;
    for (const design_cell& cell : *all_cells_info(GetParam().name))
        for (const auto& plate : cell.items)
            if (plate) {
                EXPECT_EQ(plate->is_craft(), cell.is_train());
                // The condition counts as 1 or 0, so craft plates and other colours add nothing.
                yellow_research += !plate->is_craft() && plate->color == design_color::yellow;
                if (GetParam().name == "world") {
                    EXPECT_EQ(plate->color, design_color::yellow);
                }
            }
    if (GetParam().yellow_research_plates >= 0) {
        EXPECT_EQ(yellow_research, GetParam().yellow_research_plates);
    }
}

INSTANTIATE_TEST_SUITE_P(both, train_design_data, testing::ValuesIn(trees));

TEST(train_design_textures, by_colour_and_piece)
{
    EXPECT_EQ(plate_color_names(design_color::green, research_cell_layout), "item_min_green");
    EXPECT_EQ(plate_color_names(design_color::grey, train_cell_layout), "item_big_grey");
    // An unknown layout gives an empty name and no error, and so does an arrow piece that has no
    // texture, as in the last line.
    EXPECT_EQ(plate_color_names(design_color::blue, "another_layout"), "");
    EXPECT_EQ(arrow_color_names(design_color::yellow, "arrow_h_b_right"), "arrow_min_yellow_2");
    EXPECT_EQ(arrow_color_names(design_color::grey, "arrow_h_c_long"), "arrow_min_grey_1");
    EXPECT_EQ(arrow_color_names(design_color::blue, "arrow_v_t_b"), "arrow_min_ver_blue");
    EXPECT_EQ(arrow_color_names(design_color::green, "arrow_h_t_left"), "");
}

} // namespace
} // namespace city::transport
