/*
 * Opens the frame that the item boxes have in common and names the item on their plate. A derived
 * box calls open_box first, because the plate it looks up next comes with the loaded layout.
 */
#include "ui_common/boxes/item_info_box.h"

#include "engine/model/object_info.h"
#include "engine/ui/info_plate.h"

namespace city {

void item_info_box::open_box()
{
    bind_action("on_ok_btn_action", [this] { close(); });
    bind_action("on_close_button_action", [this] { close(); });
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    load_content(module_name());
}

void item_info_box::show_item(const info_plate_widget& plate) const
{
    if (m_object_info)
        plate.set_object_name(m_object_info->type_name);
    else
        plate.set_shop_item(m_shop_item.name);
}

} // namespace city
