/*
 * Fills a window about a unique building's next stage as the dialog starts. The shared name,
 * texts, picture and plates go in first, then the derived window adds its own through fill_buffs.
 */
#include "core/unique_upgrade_info_dlg.h"

#include "core/ui_utils.h"
#include "engine/model/object_info.h"
#include "support/error.h"

namespace city {

void unique_upgrade_info_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    // The opener must have set the stage before this runs, as everything below the check
    // dereferences it.
    if (!object_info)
        fail("{} object_info is nill", m_prefix);
    load_content(m_layout);

    find_child("description_name").set_caption(object_info->description);
    find_child("description").set_caption(object_info->description_text);
    ui_utils::set_picture(find_child("image"), object_info->shop_image_path);

    set_plate("experience", {object_info->exp, upgrade_plates::experience_text_key});
    // Consumption is shown as a loss: 5 is passed on as -5, and 0 hides the plate.
    set_plate("power_consume", {-object_info->power_consume});
    set_plate("water_consume", {-object_info->water_consume});
    fill_buffs(*object_info);
    find_child("close_button").set_action([this] { close(); });
}

widget unique_upgrade_info_dlg::require_plate(std::string_view tag) const
{
    const widget plate = find_child(tag);
    if (!plate)
        fail("{} Can't find {}", m_prefix, tag);
    return plate;
}

void unique_upgrade_info_dlg::set_plate(std::string_view tag, const upgrade_plates::property_plate& property) const
{
    upgrade_plates::set_property_plate(require_plate(tag), property);
}

} // namespace city
