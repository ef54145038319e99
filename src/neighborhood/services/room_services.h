#pragma once

#include "engine/plugged_interface.h"
#include "engine/ui/widget.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
class state_node;
} // namespace city

namespace city::neighborhood {

class neighborhood_manager;

/// One entry of the room's area limits: in that room, that area holds at most `limit` buildings, whose keys are
/// `used`.
struct area_limit {
    int room_id = 0;
    int area = 0;
    int limit = 0;
    std::vector<std::string> used;

    bool operator==(const area_limit&) const = default;
};

/// The buildings of the clan's room, which appear by themselves. Plugged in by the room.
class room_building_service : public plugged_interface<room_building_service, "room_building_service"> {
public:
    virtual ~room_building_service() = default;

    virtual void on_update_building() = 0;
    virtual void remove_lock_pos(int x, int y) = 0;
    virtual void clear_lock_call_item_create_cmd() = 0;
    virtual void parse_area_limits_data(const state_node& state) = 0;
    virtual std::vector<area_limit> get_area_limits() const = 0;
    virtual void update_area_limits(std::vector<area_limit> limits) = 0;
    virtual bool check_area_limit_for_build_object(const game_object* object) const = 0;
    virtual void culc_appearance_info() = 0;
    /// The room's plan holds a building of that type on that cell, its requirements are met and the cell is empty.
    virtual bool is_building_due(std::string_view klass, vector2 pos) const = 0;
};

/// The room's share of the top panel: the clan's experience bar and its materials counter. Plugged in by the room.
class room_top_panel_service : public plugged_interface<room_top_panel_service, "room_top_panel_service"> {
public:
    virtual ~room_top_panel_service() = default;

    virtual bool create_custom_progress_bar(const widget& parent, neighborhood_manager& manager) = 0;
    virtual bool update_custom_progress_bar(const widget& parent, neighborhood_manager& manager) = 0;
    virtual bool init_custom_avalble_resource(const widget& parent, neighborhood_manager& manager) = 0;
    virtual bool destroy_not_friend_custom_resources(const widget& parent, neighborhood_manager& manager) = 0;
    virtual void update_custom_resources(neighborhood_manager& manager) = 0;
    virtual void update_progress_bar(neighborhood_manager& manager) = 0;
};

/// The clan headquarters' buildsite on the field, of the engine type `city_neighborhood_scriptable_buildsite`: its
/// object class redraws the clan's emblem over it.
class headquarters_emblem {
public:
    virtual ~headquarters_emblem() = default;
    virtual void update_emblem() = 0;
};

room_building_service* room_buildings();
room_top_panel_service* room_top_panel();

} // namespace city::neighborhood
