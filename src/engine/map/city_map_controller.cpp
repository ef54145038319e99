/*
 * Connects the world map to the engine: it registers the map opener, the rooms' state handler, two
 * scene actions and the HUD's map button. The button's callbacks lead to the country_view
 * component, which opens the map and asks a plugged-in notices interface whether to show the mark.
 * Transport windows are likewise reached through a component that may be missing, in which case
 * the caller gets an empty window.
 */
#include "engine/map/city_map_controller.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/map_field.h"
#include "engine/map/map_windows.h"
#include "engine/map/scroll_zoom_area.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/game_object.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/hud.h"
#include "engine/ui/layouts.h"
#include "support/text.h"

namespace city {

void city_map_controller::open_new_room(int room_id) const
{
    framework().rooms_api().open_new_room(room_id);
}

// The button flags default to on and the cloud switch to off, so a source that names only one key
// changes only that one.
map_features::map_features(json_view source)
    : is_military_base_map_btn_available(source["military"].flag(true)),
      is_uber_house_map_btn_available(source["rapid_collection"].flag(true)),
      is_uber_telecom_map_btn_available(source["uber_telecom"].flag(true)),
      is_beltway_map_btn_available(source["ringroad"].flag(true)),
      is_train_map_btn_available(source["train"].flag(true)),
      is_rocky_train_map_btn_available(source["trolley"].flag(true)),
      is_tarvs_monorail_map_btn_available(source["monorail"].flag(true)),
      is_disable_map_cloud(source["disable_map_cloud"].flag(false))
{
}

// The result points into this object, so it is valid only as long as these features are.
const bool* map_features::find_button_check(std::string_view button_name) const
{
    // The names match the configuration keys that the constructor reads; a new button needs its
    // entry in both places.
    const std::pair<std::string_view, const bool*> checks[] = {
        {"military", &is_military_base_map_btn_available},
        {"rapid_collection", &is_uber_house_map_btn_available},
        {"uber_telecom", &is_uber_telecom_map_btn_available},
        {"ringroad", &is_beltway_map_btn_available},
        {"train", &is_train_map_btn_available},
        {"trolley", &is_rocky_train_map_btn_available},
        {"monorail", &is_tarvs_monorail_map_btn_available},
    };
    for (const auto& [name, check] : checks)
        if (name == button_name)
            return check;
    return nullptr;
}

const map_features& get_map_features()
{
    static const map_features all_on{json_view()};
    // Without a configured section the defaults stand in, built once from an empty view and kept
    // for the whole run, so that returning a reference is sound.
    const auto* configured = framework().object_factory().config<map_features>();
    return configured ? *configured : all_on;
}

void country_view::update_map_button()
{
    // With no notices plugged in the mark is hidden.
    auto* notices = framework().find_component<map_button_notices>();
    m_button.find_child("exclamation_mark").set_visible(notices && notices->has_notifications_for_map_button());
}

void country_view::show_map()
{
    show_dialog(city_map_dlg_name, city_map_dlg_params{});
}

void country_view::fill(const widget& button)
{
    // The widget is kept first because update_map_button() works on the member, and the content is
    // loaded before the mark is looked up inside the button.
    m_button = button;
    button.load_content("map_button");
    button.set_action(&country_view::show_map);
    update_map_button();
}

window show_tranport_regional_statistic_dlg(const game_object& station)
{
    auto* transport = framework().find_component<transport_map_windows>();
    return transport ? transport->show_regional_statistic(station) : window();
}

window show_beltways_map_dlg(const game_object* object)
{
    auto* transport = framework().find_component<transport_map_windows>();
    return transport ? transport->show_beltways_map(object) : window();
}

void register_map_engine(engine& host)
{
    host.dialogs().set_map_opener([](int room_id, std::int64_t quest_id, std::optional<int> zone_id) {
        auto controller = std::make_shared<city_map_controller>(room_id, quest_id);
        // The opener's zone ids lie one below those that the controller compares: a zone_id of 2
        // points out zone 3. The number is copied into the function, which outlives this call.
        // Without a zone the function stays empty, so it has to be tested before it is called.
        if (zone_id)
            controller->need_highlight_zone = [zone_id = *zone_id](int zone) { return zone == zone_id + 1; };
        return show_dialog(city_map_dlg_name, city_map_dlg_params{std::move(controller)});
    });
    register_map_field(host);
    register_scroll_zoom_area(host.json_ui_manager());
    auto& rooms = host.rooms_api();
    // Serves full states and server responses alike; one without a "rooms" node leaves the rooms
    // as they are.
    const auto parse_rooms = [&rooms](const state_node& state) {
        if (const state_node* node = state.find_in_country("rooms"))
            rooms.parse_rooms(*node);
    };
    host.game_state().add_handler({"rooms", parse_order::country, [&rooms] { rooms.clear_rooms(); }, parse_rooms,
        parse_rooms, [&rooms](state_node& country) { rooms.store_rooms(country.child("rooms")); }});
    register_uber_buildings(host);
    register_placeholder_dialog(host, uber_house_info_dlg_name);
    host.scene_view().add_action(action_show_uber_telecom_map_dlg,
        [](game_object&, const vorn_action_params&) { show_dialog(uber_telecom_map_dlg_name); });
    host.scene_view().add_action(action_show_uber_house_info,
        [](game_object&, const vorn_action_params&) { show_dialog(uber_house_info_dlg_name); });

    // The HUD callbacks below hold a reference to this component, so it must live as long as the
    // button does.
    auto& view = host.add_component<country_view>();
    host.hud().add_button({
        .tag = "map_button",
        .place = hud_place::toolbar,
        .fill = [&view](const widget& button) { view.fill(button); },
        // As the native HUD asks each time it draws the button: a level reached shows a pending mark.
        .update = [&view](const widget&) { view.update_map_button(); },
    });
}

} // namespace city
