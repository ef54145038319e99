/*
 * Shows one object as a reward, with its picture, its description and either a count or its
 * properties, and closes when the country room changes.
 */
#include "competitions/event_pages/lost_island_events_final_reward_dlg.h"

#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/object_info.h"
#include "engine/ui/info_plate.h"

namespace city::competitions {

void lost_island_events_final_reward_dlg::on_init_dialog()
{
    // The object is checked before any layout is loaded, so a window opened without it logs one
    // line and closes with nothing built.
    if (!object_info) {
        errlog("{}object info is empty, destroy", m_log_prefix);
        return close();
    }
    load_content(m_layout);
    host().center_dialog();
    child("extra_caption").set_caption(object_info->description);
    child("ok_button").set_action([this] { close(); });
    child("reward_texture").set_ready_progress_as_indicator().set_texture_name(object_info->shop_image_path);

    // An absent quantity counts as 0, so absent, 0 and 1 all lead to the property plate, while 5
    // shows the badge with "x5".
    if (const amount quantity = reward_quantity.value_or(0); quantity > 1) {
        child("reward_count_bg").show();
        child("reward_count_lbl").set_caption(fmt::format("x{}", quantity));
    } else {
        misc_functions::add_property_widget(
            child("reward_info_plate"), child("property_widget").rect(), object_info->type_name);
    }
}

void lost_island_events_final_reward_dlg::notify_callback(const notification& event)
{
    if (event.is(events::country_room_changed))
        close();
}

} // namespace city::competitions
