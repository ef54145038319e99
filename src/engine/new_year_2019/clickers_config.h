#pragma once

#include "support/json.h"

namespace city {

/// The engine's static clicker configuration of the seasonal location, by room.
struct clickers_config {
    static constexpr std::string_view section = "clickers_config";

    struct room_config {
        /// The achievement whose quests are the ladder of clicker points rewards.
        std::string badge_name;
    };

    explicit clickers_config(json_view source);

    /// Null for a room without clickers.
    const room_config* get_clicker_config_for_room(int room_id) const;

    std::map<int, room_config> rooms;
};

} // namespace city
