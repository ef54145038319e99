#pragma once

#include "engine/model/object_info.h"

namespace city {

/// The facet of stations, and of buildings that trains serve.
struct transport_info {
    explicit transport_info(json_view source);

    std::string transport_type;
    std::string station_tag;
    std::vector<std::string> train_animation_route; ///< The tags of the stops, from the sender on.
    std::optional<int> beltway_bound_id;
};

namespace route_helper_functions {

/// The zone of the ring road that the object belongs to.
std::optional<int> get_beltway_info_bound_id(const object_info& info);

} // namespace route_helper_functions
} // namespace city
