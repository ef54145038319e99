#pragma once

#include "engine/model/drop.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The engine's static clicker configuration of the seasonal location, by room, as the object factory hands it out.
/// A map that the city data leaves out is absent, not empty.
struct clickers_config {
    static constexpr std::string_view section = "clickers_config";

    struct clicker_type {
        std::optional<int> max_clicks;
        int probability = 0;
        std::optional<std::vector<std::string>> slots;
        int anim_states = 0;
        /// Reward slot name to what one tap on it gives.
        std::map<std::string, drop_rolls, std::less<>> rewards;
    };

    struct zone {
        int max_clickers_count = 0;
        /// The first two numbers of the origin.
        std::array<std::int64_t, 2> origin{};
        std::string first_clicker;
        /// Clicker type to the points where one may appear, in the order of the data.
        std::map<std::string, std::vector<std::array<std::int64_t, 2>>, std::less<>> accessible_points;
    };

    struct room_config {
        millis base_create_timeout = 0;
        millis increase_timeout = 0;
        double show_bubble_time = 0;
        int max_clickers_count = 0;
        /// The achievement whose quests are the ladder of clicker points rewards.
        std::string badge_name;
        std::optional<std::string> tutorial_type;
        std::map<std::string, std::string, std::less<>> visual_types_by_tag;
        std::optional<std::map<std::string, clicker_type, std::less<>>> clickers_by_type;
        std::optional<std::map<std::string, zone, std::less<>>> zones_by_unlock;
    };

    explicit clickers_config(json_view source);

    /// Room id to its record.
    std::map<int, room_config> clickers_by_room;
};

} // namespace city
