#pragma once

#include "engine/model/drop.h"
#include "support/geometry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace city::new_year {

/// A whole-numbered point of the field.
struct clicker_point {
    std::int64_t x = 0;
    std::int64_t y = 0;

    bool operator==(const clicker_point&) const = default;
};

/// One clicker type (complexity type) of a room.
struct clicker_entry_config {
    /// Taps before the clicker is used up; absent when the data lacks it.
    std::optional<int> clicks;
    /// Weight in the weighted choice; 0 or less is never chosen by weight.
    int probability = 0;
    /// Reward slot names, one per tap; absent when the data lacks the list.
    std::optional<std::vector<std::string>> slots;
    /// A new clicker takes one from 1 to this; 0 cannot be placed.
    int anim_states = 0;
    /// Reward slot name to what one tap on it gives.
    std::map<std::string, drop_rolls, std::less<>> rewards;
};

using clicker_types = std::map<std::string, clicker_entry_config, std::less<>>;

/// A snow glade where clickers may appear. Its key is the type name of its unlock.
struct zone_entry {
    int max_count = 0;
    /// Clicker points are relative to it.
    clicker_point origin;
    /// Placed at once when the zone opens after the tutorial; empty for none.
    std::string first_clicker;
    /// Clicker type to the points where one may appear, in the order of the data.
    std::map<std::string, std::vector<clicker_point>, std::less<>> points;
};

/// The clickers of one room.
struct clickers_room_config {
    millis base_create_timeout = 0;
    millis increase_timeout = 0;
    /// Carried unread.
    double show_bubble_time = 0;
    int max_clickers_count = 0;
    /// The achievement whose quests are the ladder of clicker points rewards.
    std::string badge_name;
    std::optional<std::string> tutorial_typename_raw;
    /// "tutorial" when the raw value is missing or empty.
    std::string tutorial_typename;
    /// The zone that lists points for the tutorial type.
    std::optional<std::string> unlock_for_tutorial;
    /// Carried unread.
    std::map<std::string, std::string, std::less<>> visual_types_by_tag;
    clicker_types complexity_types;
    std::map<std::string, zone_entry, std::less<>> zones;
    /// When present, the only types that the timed generation may choose.
    std::optional<clicker_types> clickers_filter;
};

/// The engine's clicker configuration as plain records, one per room that has clickers. One instance for the whole
/// game; a rebuild replaces the records, and whoever holds one keeps it as it was.
class ny_2019_clickers_config {
public:
    ny_2019_clickers_config() { init(); }

    /// Builds all records. False on a failure; callers rely on `successfull_load` alone.
    bool init();
    bool re_init();

    /// Null when the load failed or the room has none.
    std::shared_ptr<const clickers_room_config> get_clicker_config_for_room(int room) const;
    bool check_is_room_accessible(int room) const;

    bool successfull_load = false;
    std::vector<int> accessible_rooms;
    std::map<int, std::shared_ptr<const clickers_room_config>> clickers_by_room_map;
};

/// The game's one instance, built on first use.
ny_2019_clickers_config& clickers_config_module();

} // namespace city::new_year
