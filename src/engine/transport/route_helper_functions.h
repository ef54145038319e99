#pragma once

#include "engine/model/game_object.h"
#include "engine/model/object_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The facet of stations, and of buildings that trains serve.
struct transport_info {
    explicit transport_info(json_view source);

    std::string transport_type;
    std::string station_tag;
    std::vector<std::string> train_animation_route; ///< The tags of the stops, from the sender on.
    std::optional<int> beltway_bound_id;
};

class object_info_provider;

/// What a train of the regional railway keeps: the stations it stops at, in order, and its place at its depot.
struct regional_train_state : object_facet<regional_train_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    std::vector<std::string> route; ///< Station tags.
    std::int64_t place = 0;
};

namespace route_helper_functions {

/// The vehicles of that transport type whose route stops at the station.
std::vector<object_id> collect_vehicles_that_pass_in_station(
    std::string_view transport_type, const object_info& station);
/// What one vehicle brings to each station of its route per hour: of a named resource, of its own resource
/// (passengers), and of coins. An object that is no vehicle brings 0.
double calculate_res_type_per_hour_for_vehicle(
    const object_info_provider& factory, object_id vehicle, std::string_view resource);
double calculate_resource_per_hour_for_vehicle(const object_info_provider& factory, object_id vehicle);
double calculate_coins_per_hour_for_vehicle(const object_info_provider& factory, object_id vehicle);

/// The zone of the ring road that the object belongs to.
std::optional<int> get_beltway_info_bound_id(const object_info& info);

} // namespace route_helper_functions
} // namespace city
