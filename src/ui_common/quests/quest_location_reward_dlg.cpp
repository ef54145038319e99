/*
 * Fills the window with the description and icon that its location controller supplies, and closes
 * it at once when there is no controller. The frame is styled first, and the child widgets are set
 * only after load_content.
 */
#include "ui_common/quests/quest_location_reward_dlg.h"

#include "engine/log.h"

namespace city {

void quest_location_reward_dlg::on_init_dialog()
{
    if (!quest_location_controller)
        return close();

    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none).set_draw_arg_type(1);
    load_content(module_name());
    child("ok_button").set_action([this] { close(); });
    child("description_label").set_caption(quest_location_controller->get_description_string());

    const std::string& icon = quest_location_controller->get_icon_name();
    child("item_image").set_texture_name(icon);
    conlog("[quest_location_reward_dlg] use location texture with name {}", icon);
}

} // namespace city
