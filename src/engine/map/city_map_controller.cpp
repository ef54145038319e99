#include "engine/map/city_map_controller.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialog.h"
#include "engine/ui/hud.h"

namespace city {

void city_map_controller::open_new_room(int room_id) const
{
    trace("open_new_room {}", room_id);
}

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

const bool* map_features::find_button_check(std::string_view button_name) const
{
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
    const auto* configured = framework().object_factory().config<map_features>();
    return configured ? *configured : all_on;
}

void country_view::update_map_button()
{
    auto* notices = framework().find_component<map_button_notices>();
    m_button.find_child("exclamation_mark").set_visible(notices && notices->has_notifications_for_map_button());
}

void country_view::show_map()
{
    show_dialog(city_map_dlg_name, city_map_dlg_params{});
}

void country_view::fill(const widget& button)
{
    m_button = button;
    button.load_content("map_button");
    button.set_action(&country_view::show_map);
    update_map_button();
}

void register_map_engine(engine& host)
{
    auto& view = host.add_component<country_view>();
    host.hud().add_button({
        .tag = "map_button",
        .place = hud_place::toolbar,
        .fill = [&view](const widget& button) { view.fill(button); },
    });
}

} // namespace city
