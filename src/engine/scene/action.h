#pragma once

#include "support/geometry.h"
#include "support/types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class vorn_command;

/// What can be done with a field object.
// One action a line, so that features adding actions do not collide.
// clang-format off
#define CITY_ACTIONS(X) \
    X(action_non) \
    X(action_nop) \
    X(action_create) \
    X(action_delete) \
    X(action_replace) \
    X(action_put) \
    X(action_pick) \
    X(action_clean) \
    X(action_force_contract) \
    X(action_choose_material) \
    X(action_load_single_contract) \
    X(action_send_bus) \
    X(action_run_buff) \
    X(action_custom_logic) \
    X(action_delayed_command) \
    X(action_craft_pick) \
    X(action_show_craft_object_dlg) \
    X(action_show_metro_style) \
    X(action_show_custom_dialog) \
    X(action_show_not_enough_level_tooltip) \
    X(action_show_military_production) \
    X(action_military_orders) \
    X(action_military_start_tutorial) \
    X(action_show_marketplace_own_dialog) \
    X(action_show_marketplace_global_dialog) \
    X(action_show_marketplace_friend_dialog) \
    X(action_custom_script) \
    X(action_show_center_of_unique_structures_dlg) \
    X(action_show_furniture_painting_workshop_dlg) \
    X(action_show_uber_telecom_map_dlg) \
    X(action_multi_pick) \
    X(action_multi_clean) \
    X(action_show_clans_expedition_dlg) \
    X(action_show_uber_house_info) \
    X(action_show_neiborhood_dlg) \
    X(action_show_board_order_dlg) \
    X(action_show_factories_competition_residence_dlg) \
    X(action_regional_route) \
    X(action_send_resources) \
    X(action_show_transport_regional_statistic) \
    X(action_transport_show_metro_style_with_tutorial_check) \
    X(action_beltway_zone) \
    X(action_beltway_build_road) \
    X(action_show_beltway_statistic) \
    X(action_show_spaceships_mission_dlg) \
    X(action_show_research_mission_dlg) \
    X(action_show_new_snowville_railway_progress) \
    X(action_show_santa_stash_dlg) \
    X(action_show_restart_event_dlg) \
    X(action_show_lost_island_main_building_dlg) \
    X(action_fake_put) \
    X(action_show_choose_launch_spaceport_dlg) \
    X(action_show_spacecraft_prototype_dlg) \
    X(action_show_research_prototype_dlg)
// clang-format on

enum vorn_action {
#define CITY_ACTION_ENUMERATOR(name) name,
    CITY_ACTIONS(CITY_ACTION_ENUMERATOR)
#undef CITY_ACTION_ENUMERATOR
};

std::string_view action_name(vorn_action action);
std::optional<vorn_action> action_by_name(std::string_view name);

struct vorn_action_params {
    std::string str_value; ///< For `action_show_metro_style`: the page to open.
    /// For `action_load_single_contract`: the contract to put, in place of `str_value`.
    std::string contract_type_name;
    std::int64_t int_value = 0;
    /// The place within the object that the action is for: a vehicle's place at its station.
    std::int64_t subobject = 0;
    /// For `action_regional_route`: the tags of the stations of the new route, in order.
    std::vector<std::string> string_vector_params;
    /// Named extras of an action: for `action_pick` on a station, "railway_up_ids".
    std::map<std::string, std::string, std::less<>> string_map_params;
    vector2 point;
    /// Ahead of the actions that the player has queued. The engine runs every action at once.
    bool do_not_schedule_action = false;
    /// For `action_pick` on a GSM tower or a station: the coins to take.
    amount coins_to_pick = 0;
    /// For `action_pick` on a station: how much of `resource_name` to take from its store.
    amount resources_to_pick = 0;
    std::string resource_name;
    /// The object stays selected, and its bubble open.
    bool do_not_reset_selected_object = false;
    /// For `action_multi_clean`: the buildings to gather from.
    std::vector<object_id> affect_items;

    /// For `action_delayed_command`: the command that the action schedules.
    std::shared_ptr<const vorn_command> delayed_command;

    void set_delayed_command(const vorn_command& command);
    void set_string_vector_params(std::vector<std::string> values) { string_vector_params = std::move(values); }
    void set_string_map_params(std::map<std::string, std::string, std::less<>> values)
    {
        string_map_params = std::move(values);
    }
};

} // namespace city
