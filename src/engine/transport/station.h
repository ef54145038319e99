#pragma once

#include "engine/scene/scriptable_game_object.h"
#include "support/json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace city {

class engine;

/// The object info facet of a railway or mining station: what it gathers and where a pick puts it.
struct station_info {
    explicit station_info(json_view source);

    /// The room resource that holds the store's capacity, and the one that holds what is stored.
    std::string capacity_resource_name;
    std::string store_resource_name;
    /// The type name of what the station gathers: "passengers", or a mined resource.
    std::string data_resource_name;
    /// The resource whose limit makes a stage the one that a route needs.
    std::string limit_resource_name;
    name_map<amount> limits;
    amount resource_limit = 0; ///< The most of its resource that the station holds between picks.
    amount coins_limit = 0;
    /// How long after a pick the station shows nothing gathered.
    millis minimum_pick_interval = 0;

    amount get_limit(std::string_view resource) const;
};

/// What a station has gathered since its last pick.
struct station_state : object_facet<station_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;
    void add_command_params(const game_object& object, vorn_command& command) const override;

    /// Of the station's resource; a mining station keeps its ore under the same name.
    amount current_collected_passenger = 0;
    amount current_collected_coins = 0;
    std::int64_t last_pick_time = 0; ///< Server seconds.
    amount last_pick_override = 0;
};

/// A station as the bubbles read it: its limits, its accumulation and whether a pick is possible now.
class vorn_station_base : public vorn_building_base {
public:
    const station_info& station() const { return info().facet<station_info>(); }
    std::string transport_type() const;
    bool buildsite_produce() const { return !info().produce.empty(); }
    amount resource_limit() const { return station().resource_limit; }
    amount coins_limit() const { return station().coins_limit; }
    amount current_collected_passenger() const;
    amount current_collected_coins() const;
    amount last_pick_override() const;
    bool minimum_time_passed_from_last_pick() const;
    bool resource_limit_reached() const;
    bool has_available_pick_resource_cached() const;
    /// The bubble offers a collection: the location has a store, a full station is not held back, and something has
    /// gathered since the shortest time after the last pick.
    bool is_collect_available() const;

    /// Takes `coins_to_pick` coins and `resources_to_pick` of `resource_name` into the location's store, no more than
    /// was gathered and than the store has room for.
    bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services) override;
};

/// A train of the regional railway; its route is `regional_train_state`. A touch opens the route window.
class vorn_regional_train_base : public vorn_building_base {
public:
    bool process_touch_not_selected(vorn_action action) override;
};

/// The room resources of the location in view.
class room_resource_manager {
public:
    /// The figure held in a room resource: a store's capacity.
    amount get_value(std::string_view name) const;
    /// What a store holds.
    amount get_occupancy(std::string_view name) const;
};
room_resource_manager get_room_resource_manager();

/// Null for an object that is no station.
vorn_station_base* as_station(game_object* object);

/// Stations and the trains that serve them.
void register_stations(engine& host);

} // namespace city
