#pragma once

#include "support/json.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class game_object;

/// The facet of a station or a vehicle that a collection's buff raises. Rates are per second.
struct buff_receiver_info {
    explicit buff_receiver_info(json_view source);

    /// A station's limit of one resource ("passengers", a mined resource, "coins").
    double get_productivity_limit(std::string_view resource) const;
    /// A vehicle's production of its resource ("resource") and of coins.
    double get_resource_productivity(std::string_view resource) const;
    double get_coins_productivity() const { return coins_productivity; }

    std::vector<std::string> resource_names; ///< In the order of the configuration.
    std::map<std::string, double, std::less<>> productivity_limit;
    std::map<std::string, double, std::less<>> resource_productivity;
    double coins_productivity = 0;
};

/// A station's limit with what other buildings add to it. The engine knows no such sources.
double get_productivity_limit_with_external(const game_object& station, std::string_view resource);

/// A train or another vehicle of the transport, as the engine hands it to a window.
struct vehicle_record {
    object_type_id bus_id = 0; ///< The type id of its object info.
    std::string name;          ///< Its own name.
};

/// The buff windows of a station, a train, a ring road hub and an airport contract.
struct collection_buff_info_params {
    std::optional<object_id> object;       ///< A station or a hub.
    std::optional<vehicle_record> vehicle; ///< A train.
    std::string buff_type;                 ///< For a ring road hub: "percent" or "limit".
    std::string contract_type_name;        ///< For an airport contract.
};

constexpr std::string_view airport_contract_baff_info_dlg_name = "airport_contract_baff_info_dlg";

/// The engine's way into the buff window of an airport contract.
void show_airport_contract_buff_info_dlg(std::string_view contract_type_name);

} // namespace city
