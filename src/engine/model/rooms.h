#pragma once

#include "support/json.h"
#include "support/text.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace city {

/// What opens a zone of a room: the field key of the zone's ground, and the class of the build place that unlocks it.
struct room_zone_unlock_info {
    std::string bound_key;
    std::string unlock_build_place_class;
};

/// How a room becomes open to the player.
enum class city_open_location_metod { city_open_location_by_default, city_open_location_during_event };

struct room_info {
    struct gui_options {
        std::string special_button_object; ///< The quest tag of the object that the room's own button leads to.
    };

    explicit room_info(json_view source)
        : baner(source["baner"].text()), name(source["name"].text()), focus_object(source["focus_object"].text()),
          associated_event(source["associated_event"].integer()),
          options{source["gui_options"]["special_button_object"].text()},
          m_open_by(source["open_by"].text() == "event" ? city_open_location_metod::city_open_location_during_event
                                                        : city_open_location_metod::city_open_location_by_default)
    {
        for (const auto& [zone, unlock] : source["zones"].members())
            if (const std::optional<std::int64_t> id = to_integer(zone))
                zone_unlocks.emplace(static_cast<int>(*id),
                    room_zone_unlock_info{unlock["bound_key"].text(), unlock["unlock_build_place_class"].text()});
    }

    const gui_options& get_gui_options() const { return options; }
    /// A room whose record says "open_by": "event" opens while its associated event runs.
    city_open_location_metod get_open_by() const { return m_open_by; }
    /// The base quest of the event that opens the room; 0 when there is none.
    std::int64_t get_associated_event() const { return associated_event; }

    std::string baner;        ///< The tag that the room's pictures and explanations are named after.
    std::string name;         ///< What the player calls the room.
    std::string focus_object; ///< The quest tag of the object that the camera turns to on arrival; may be empty.
    std::int64_t associated_event = 0;
    gui_options options;
    /// The record's "zones", by zone id: `{"3": {"bound_key": ..., "unlock_build_place_class": ...}}`.
    std::map<int, room_zone_unlock_info> zone_unlocks;

private:
    city_open_location_metod m_open_by = city_open_location_metod::city_open_location_by_default;
};

/// From the configuration "rooms"; null for a room that it does not list.
const room_info* get_room_info(int room_id);
/// Null for a zone that the room's record does not describe.
const room_zone_unlock_info* get_room_zone_unlock_info(int room_id, int zone_id);

} // namespace city
