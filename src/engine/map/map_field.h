#pragma once

#include "engine/model/kept_record.h"

#include "support/geometry.h"
#include "support/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;
class game_object;

/// A zone's record on the field: its size, and whether the player has opened it. Each room numbers its zones from 1.
struct field_bound {
    int id = 0;
    int room_id = 0;
    std::string key; ///< "size_x", "size_x_2", ...
    std::string field_key;
    amount max_size_x = 0;
    amount current_size_x = 0;
    bool is_available = false;
};

/// What the server says of a zone of a room, by its 0-based zone id.
struct field_zone_data {
    int room_id = 0;
    int zone_id = 0;
    amount max_size_x = 0;
    std::string translation_key; ///< A title of the server's, as a client text.
};

/// Travel into a zone of a room, for the windows of the field's services.
class room_zone_provider {
public:
    /// `show_loading` is the engine's; the travel goes as the rooms service's `goto_room`. With a target object, the
    /// camera turns on arrival to the first object of that type name or quest tag, when the room has one.
    void enter_room(int room_id, int zone_id, bool show_loading, callback on_start, callback on_complete,
        callback on_error, std::string_view target_object = {}) const;
    /// The build place on the field that unlocks a zone: the first object of that type or engine class. Only the room
    /// that the player is in is on the field, so another room has none.
    game_object* find_unlock_object(int room_id, std::string_view unlock_build_place_class) const;
};

/// The rooms' zones and grounds as the field knows them: the state's "map_field" node, with its children "bound",
/// "zone_data" and "earth". A component of the engine.
class map_field {
public:
    const field_bound* get_bound_by_key_name(std::string_view key, int room_id) const;
    /// Of the room that the player is in.
    const field_bound* get_bound_by_id(int id) const;
    const field_zone_data* get_zone_data(int room_id, int zone_id) const;
    /// Where the room's ground lies on the scene; all 0 when it is not known.
    rectangle get_earth_rect_by_room_id(int room_id) const;

    /// The GSM towers standing in the zone of that field key, construction sites included; nothing for a key of no
    /// zone.
    std::optional<std::vector<game_object*>> get_uber_telecom(std::string_view field_key) const;
    /// The rapid-collection house of that key ("house" or "leisure") in the zone, or null.
    game_object* get_uber_house(std::string_view field_key, std::string_view key) const;

    /// The field calls `on_pick` after each multi pick and `on_clean` after each multi clean.
    void add_notify_callbacks_for_uber_house(callback on_pick, callback on_clean);
    void remove_notify_callbacks_for_uber_house();
    void on_uber_house_pick() const { call_if_set(m_on_pick); }
    void on_uber_house_clean() const { call_if_set(m_on_clean); }
    /// How many collections the rapid-collection houses have made while a window listened to them: counted by the
    /// rules, so a refused one is uncounted with the rest of what it did, and one that runs again counts again. One
    /// made before the window opened is not counted, so that its refusal does not pass for a collection since.
    int get_uber_house_gatherings() const { return m_uber_house_gatherings; }
    void count_uber_house_gathering()
    {
        if (m_on_pick || m_on_clean)
            ++m_uber_house_gatherings.write();
    }

    room_zone_provider get_room_zone_provider() const { return {}; }

    /// A bought expansion: the bound of that key in the room takes the width, and is made when the room has none.
    void set_bound_size_x(std::string_view key, int room_id, amount size_x);
    /// Puts the bound of that key in the room back as it was: that record, or none where there was none.

    void clear();
    void parse(const class state_node& node);
    void store(class state_node& node) const;

private:
    struct earth_rect {
        int room_id = 0;
        rectangle rect;
    };

    /// In the order they came, by position: a purchase keeps the one bound that it widens or adds.
    kept_map<int, field_bound> m_bounds{"the field's bounds"};
    std::vector<field_zone_data> m_zone_data;
    std::vector<earth_rect> m_earth;
    callback m_on_pick;
    callback m_on_clean;
    kept_record<int> m_uber_house_gatherings{"the rapid-collection houses' gatherings"};
};

map_field& get_map_field();

void register_map_field(engine& host);

} // namespace city
