/*
 * Shows the three-cell and four-cell info dialogs with one shared set of plates and reads back
 * captions, pictures and icons. The cases cover the default look, the tablet look and a dialog
 * given no plates.
 */
#include "engine/platform/device.h"
#include "engine/ui/dialog.h"
#include "harness/game_test.h"
#include "ui_common/info_dlg_params.h"

namespace city {
namespace {

using info_dlg_test = game_test;

// The first plate's key has a text, so its second field is not shown; the second plate's key has
// none, so the fallback is.
const std::vector<info_plate> four_plates = {
    {"*CitySampleInfoCell_1", "unused", "one"}, {"*NoSuchKey", "Fallback", "two"}, {"", "", "three"}, {"", "", "four"}};

TEST_F(info_dlg_test, shows_its_steps_and_closes_from_the_frame)
{
    // The fourth plate has no cell in this dialog. No indicator is passed either, so the green
    // icon below is the default.
    const window info = show_dialog(info_dlg_3_cells, info_dlg_params{"Factories", four_plates});

    EXPECT_EQ(info.child("caption").caption(), "Factories");
    EXPECT_EQ(info.child("cell_caption_1").caption(), "Build a factory");
    EXPECT_EQ(info.child("cell_caption_2").caption(), "Fallback");
    EXPECT_EQ(info.child("cell_image_3").texture_name(), "three");
    EXPECT_EQ(info.child("state_icon_3").image_name(), "warehouse_info_item_bottom_indicator_green");

    tap(info.child("dialog.close_button"));
    EXPECT_FALSE(info);
}

TEST_F(info_dlg_test, a_tablet_gets_its_own_pictures_and_the_arrows_stay_orange)
{
    // Set before the dialog is shown, as the picture names read below already carry the _ipad
    // ending.
    framework().device().is_tablet = true;
    const window info = show_dialog(info_dlg_4_cells, info_dlg_params{"", four_plates, indicator_type_grey});

    EXPECT_EQ(info.child("cell_image_4").texture_name(), "four_ipad");
    EXPECT_EQ(info.child("state_icon_4").image_name(), "warehouse_info_item_bottom_indicator_grey_ipad");
    EXPECT_EQ(info.child("cell_number_back_image_1").image_name(), "warehouse_info_item_counter_ipad");
    // The grey indicator passed above changes the state icons but not the arrows.
    EXPECT_EQ(info.child("arrow_3to4").image_name(), "warehouse_info_item_arrow_orange_ipad");
}

TEST_F(info_dlg_test, too_few_plates_and_an_unknown_indicator_leave_the_layout_alone)
{
    const window info = show_dialog(info_dlg_3_cells, info_dlg_params{.m_indicator_type = indicator_type(7)});

    // With no plates and an indicator value of 7, the names stay empty and the dialog still opens.
    EXPECT_EQ(info.child("cell_image_1").texture_name(), "");
    EXPECT_EQ(info.child("state_icon_1").image_name(), "");
}

} // namespace
} // namespace city
