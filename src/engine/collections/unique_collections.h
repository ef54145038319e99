#pragma once

#include "support/json.h"

namespace city {

constexpr std::string_view military_base_collection = "military_base_collection";

struct unique_collection_info {
    explicit unique_collection_info(json_view source);

    int level = 0;                      ///< At which it opens to the player.
    std::vector<std::string> buildings; ///< Each the first stage of its build line.
};

/// From the configuration "unique_collections"; null when it has no such collection.
const unique_collection_info* get_unique_collection_info(std::string_view name);

/// The facet of one stage of a unique building: what it does for the city.
struct unique_building_info {
    explicit unique_building_info(json_view source);

    bool can_increase_military_points() const { return military_points_increase > 0; }
    bool can_increase_military_base() const { return military_base_increase > 0; }

    double military_points_increase = 0; ///< In per cent.
    double military_base_increase = 0;   ///< Places in every base.
};

/// The window of a collection.
constexpr std::string_view collection_dlg_name = "collection_dlg";

struct collection_dlg_params {
    std::string collection_type;
    std::string opening_page_name;
};

} // namespace city
