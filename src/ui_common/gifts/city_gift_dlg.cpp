/*
 * Shows up to two awards in fixed cells of the short layout, and more of them through the list
 * delegate of the long one. The skin's name selects the background texture.
 */
#include "ui_common/gifts/city_gift_dlg.h"

#include "core/ui_utils.h"
#include "ui_common/boxes/object_info_msgbox.h"

namespace city {

void city_gift_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    // Bound before the layout loads, so that the name is known when the list is built.
    bind_delegate("spinboard_delegate", spinboard_delegate());
    load_content(award_count() > 2 ? "city_gift_dlg_long" : "city_gift_dlg");
    if (award_count() == 2) {
        fill_cell_content(child("cell2_1"), 0);
        fill_cell_content(child("cell2_2"), 1);
    } else if (award_count() == 1) {
        fill_cell_content(child("cell1"), 0);
    }

    const std::string background = "actions/server_gifts/" + m_control.reward_skin + "_server_gift_bg";
    child("server_gift_bg").set_texture_name(ui_utils::get_texture_name(background));
    bind_share_button();
}

void city_gift_dlg::finish_building_cell(const widget& cell, const object_info& building)
{
    // The action keeps a reference to the building's info, which must therefore outlive the
    // button.
    cell.child("object_info").child("info_btn").set_action([&building] { show_object_info_dialog(&building); });
}

} // namespace city
