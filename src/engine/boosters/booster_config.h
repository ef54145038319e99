#pragma once

#include "engine/model/object_info.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// An acceleration that can be bought while the current one lies between `min_required` and `max_required`.
struct booster_level {
    explicit booster_level(json_view source);

    double min_required = 0;
    double max_required = 0;
    double booster_time_ratio = 0;
    amount gold_price = 0;
    amount coins_price = 0;
    bool is_force = false; ///< Sold by the buy-maximum button.
    std::string icon;
    std::string button_icon;
};

/// The facet of a booster item's object info.
struct booster_item {
    explicit booster_item(json_view source);

    bool is_booster = false;
    std::string booster_type;
    millis booster_active_time = 0;
    double booster_modify_time_ratio = 0; ///< What one item adds; 0 for an item that acts only through its levels.
    std::string booster_active_quest;     ///< The event whose end caps the booster.
    std::string booster_level_description;
    std::vector<booster_level> booster_levels;
};

struct booster_config {
    explicit booster_config(json_view source);

    /// The type's booster items, weakest first.
    std::vector<std::string> items;
    /// Carries an acceleration; any other booster only runs for a time.
    bool is_time_booster = false;
    double max_time_ratio = 0; ///< 0 is no cap.
    std::string icon;
    bool is_show_quest_button_everywhere = false;
    std::vector<std::int64_t> accessible_room;

    // Keys of server-provided texts.
    std::string levels_title;
    std::string levels_description;
    std::string max_level_reached_title;
    std::string max_level_reached_text;
};

struct boosters_config {
    static constexpr std::string_view section = "boosters";

    explicit boosters_config(json_view source);

    name_map<booster_config> types;
};

/// The items of a booster type; none for an unknown type.
std::span<const std::string> get_boosters(std::string_view booster_type);

/// The booster type that speeds the objects of this type up; empty for none.
const std::string& use_booster_type(const object_info& info);

} // namespace city
