/*
 * Opens the warehouse info dialog once per row of a table that combines room, warehouse type,
 * opening page and emptiness. After each opening it checks, in four cells, the visibility of the
 * position marker, the go button and the bottom background.
 */
#include "engine/transport/transit.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city {
namespace {

using transit_warehouse_info_test = game_test;

TEST_F(transit_warehouse_info_test, each_situation_marks_where_the_player_stands_and_the_step_to_take)
{
    struct situation_case {
        int room;
        std::string_view type, open_from;
        std::optional<bool> empty;
        int marker, go; ///< Cells from 1; 0 for none.
        bool sets_cells;
    };
    for (const auto& [room, type, open_from, empty, marker, go, sets_cells] : {
             // This row names its type because the list's element type is deduced from it; the
             // plain braces below rely on that.
             situation_case{1, "mining", "vechicle_dlg", true, 1, 1, true},
             {1, "mining", "warehouse_page", false, 1, 2, true},
             {0, "mining", "warehouse_page", true, 2, 1, true},
             {0, "mining", "warehouse_page", false, 0, 2, false},
             {0, "central", "warehouse_page", true, 3, 2, true},
             {0, "central", "warehouse_page", false, 3, 4, true},
             {0, "central", "vechicle_dlg", true, 4, 2, true},
             // No situation: a central warehouse in the mining location, or no word on whether it is empty.
             {1, "central", "warehouse_page", true, 0, 0, false},
             {0, "central", "warehouse_page", std::nullopt, 0, 0, false},
         }) {
        const std::string name = fmt::format("{} {} {} {}", room, type, open_from, empty ? to_text(*empty) : "-");
        play(fmt::format("set room {}", room));
        show_dialog(city_transit_warehouse_info_dlg_name,
            city_transit_warehouse_info_params{std::string(type), empty, std::string(open_from), nullptr});
        settle();
        // Widget paths count cells from 0, so cell 1 is info_spinboard/0. A marker or go of 0
        // equals no cell here, which makes the test expect that item hidden in all four.
        for (int cell = 1; cell <= 4; ++cell) {
            const std::string path = fmt::format("info_spinboard/{}/", cell - 1);
            EXPECT_EQ(at(path + "item_position").visible(), cell == marker) << name << " cell " << cell;
            EXPECT_EQ(at(path + "goto_btn").visible(), cell == go) << name << " cell " << cell;
            // The background is expected alike in the four cells, and does not follow from the go
            // button: the fourth row has a button but no backgrounds.
            EXPECT_EQ(at(path + "cell_bottom_bg_btn").visible(), sets_cells) << name << " cell " << cell;
        }
        framework().windows().close_all_modals();
        settle();
    }
}

} // namespace
} // namespace city
