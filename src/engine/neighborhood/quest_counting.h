#pragma once

#include "support/json.h"

namespace city {

class engine;

// The engine's classes of field objects that clan quest goals tell apart.
constexpr std::string_view beltway_kind = "vorn_city_beltway_base";
constexpr std::string_view leisure_kind = "vorn_leisure_base";
constexpr std::string_view regional_station_kind = "city_transport_regional_station";
constexpr std::string_view factory_kind = "vorn_factory_base";
constexpr std::string_view coast_hotel_kind = "vorn_coast_hotel";

/// What counting a command towards clan quest goals reads of an object type.
struct quest_counting_info {
    explicit quest_counting_info(json_view source);

    std::optional<amount> extra_coins;         ///< A leisure site's income per collection.
    std::optional<amount> population_increase; ///< A house's population per collection.
    std::string data_resource_name;            ///< The resource that a regional station's pick carries.
    bool is_factory = false;
    std::optional<std::int64_t> group_key_id;
    /// An action name to the actions that stand in for it: "pick_factory" to what the object's picks count as.
    name_map<std::vector<std::string>> generated_quest_events;
    std::string transport_type; ///< "train" for a global station.
    amount coins_pick_profit = 0; ///< A coast hotel's coins per pick.
    std::string supported_arms;   ///< The arms type of a military unit.
};

/// The game's objects of those classes; called once by the engine.
void register_quest_counting_kinds(engine& host);

} // namespace city
