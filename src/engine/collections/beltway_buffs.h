#pragma once

#include "support/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

class game_object;
struct object_info;

/// The facet of a ring road hub: its own share of the tolls and its room for coins.
struct beltway_hub_info {
    explicit beltway_hub_info(json_view source)
        : profit_percent(source["beltway_profit_percent"].number()),
          zone_profit_percent(source["beltway_zone_profit_percent"].number()),
          coins_limit(source["coins_limit"].number())
    {
    }

    double profit_percent = 0;
    double zone_profit_percent = 0; ///< What its zone adds; the engine keeps it with the type.
    double coins_limit = 0;
};

/// What the ring road knows of the unique buildings that raise it.
namespace route_helper_functions {

/// The icon of that contract kind: the first that a building of the ring road's collection names.
std::string get_beltway_collections_buff_icon(std::string_view kind);
/// The final stage of each building of the collection that raises that kind.
std::vector<const object_info*> get_beltway_collections_buff_buildings(std::string_view kind);
/// In per cent.
double get_beltway_self_profit_percents(const object_info& hub);
double get_beltway_bound_profit_percents(const game_object& hub);

} // namespace route_helper_functions
} // namespace city
