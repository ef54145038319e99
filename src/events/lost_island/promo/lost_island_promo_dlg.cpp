#include "events/lost_island/promo/lost_island_promo_dlg.h"

#include "core/city_utils.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/map_field.h"
#include "engine/model/game.h"
#include "engine/model/rooms.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/promo_params.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::lost_island {
namespace {

std::string promo_param(const name_map<std::string>& params, std::string_view key)
{
    const std::string* value = find_in(params, key);
    return value ? *value : "";
}

} // namespace

std::int64_t lost_island_promo_dlg::remaining_time() const
{
    const std::int64_t left = m_quest->end_date_time - game().get_server_time_sec();
    return left > 0 ? left : 0;
}

void lost_island_promo_dlg::on_init_dialog()
{
    const auto promo = competitions::event_parts::find_promo_event(event_id, promo_dlg_name);
    if (!promo)
        return close();
    m_quest = promo->quest;
    const name_map<std::string>& params = get_promo_params(*promo->event);

    host().set_theme_flags(theme_flag_close);
    load_content(promo_dlg_name);
    host().center_dialog();
    child("title_label").set_caption(get_client_string(promo_param(params, "title")));
    child("description_label").set_caption(get_client_string(promo_param(params, "text")));
    child("timer_label").set_time(static_cast<double>(remaining_time()));
    child("background_texture")
        .set_texture_name(ui_utils::get_device_texture_name(promo_param(params, "window_resource_path")));
    competitions::event_parts::show_promo_person(view(), m_quest->person);
    child("goto_button").set_action([room = promo->room_id] { goto_room(room); });
    framework().preferences().remove_dictionary(std::to_string(*event_id), "show_promo_window");
}

void lost_island_promo_dlg::on_timer(millis tick)
{
    if (!m_quest || !m_refresh.is_due(tick))
        return;
    const std::int64_t remaining = remaining_time();
    if (remaining == 0)
        return close();
    child("timer_label").set_time(static_cast<double>(remaining));
}

void lost_island_promo_dlg::goto_room(int room_id)
{
    framework().windows().close_all_modals_cb([room_id] {
        get_map_field().get_room_zone_provider().enter_room(
            room_id, 0, false, {}, [room_id] { city_utils::focus_room_object(room_id, false); },
            [] { framework().rooms_api().show_need_connect_message(false); });
    });
}

void register_lost_island_promo(engine& host)
{
    host.modules().add<lost_island_promo_dlg>(promo_dlg_name);
    host.dialogs().add_opener(promo_dlg_name, {id_key("event_id")}, [](const command_params& arguments) {
        const window promo = create_dialog(promo_dlg_name);
        if (auto* params = promo.scripting_object<competitions::event_id_param>())
            params->event_id = arguments.find_integer("event_id");
        promo.do_modal();
    });
}

} // namespace city::lost_island
