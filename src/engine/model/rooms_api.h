#pragma once

#include "engine/model/state_node.h"
#include "engine/notifications.h"
#include "engine/plugged_interface.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// After a visit to another player's field that was started without callbacks of its own has arrived.
constexpr event_name friend_visit_completed{"rooms_api", "friend_visit_completed"};
/// After a travel has failed and the player stays on the field that he meant to leave.
constexpr event_name travel_failed{"rooms_api", "travel_failed"};

/// Where a travel goes: whose field, which room, and for the clans' shared room the clan whose field it is.
struct travel_destination {
    std::string owner_id;
    int room_id = 0;
    std::string neighborhood_id;
};

/// The far end that hands out fields. It answers through `rooms_api_service::on_arrival` on a later turn.
class travel_link {
public:
    virtual ~travel_link() = default;
    virtual void request_field(std::int64_t serial, const travel_destination& destination) = 0;
};

enum vorn_room_state {
    vorn_room_state_current,
    vorn_room_state_opened,
    vorn_room_state_not_opened,
    vorn_room_state_not_supported, ///< This client cannot show it.
};

/// The clans of the shared room that the player leaves and of the one that they enter; empty outside it.
struct clan_rooms {
    std::string from;
    std::string to;
};

/// A room as the travel service lists it.
struct room_description {
    int id = 0;
    std::string name;
    vorn_room_state state = vorn_room_state_not_opened;
    bool opened = false; ///< The player has opened it; the room that he is in counts too.
};

/// What the server says of a zone of a room, by its 0-based zone id.
struct room_zone_info {
    bool open = false;
    bool content_description_exists = true; ///< This client has the zone's content.
    int client_version = 0;                 ///< The lowest application build that can show it.
};

/// The engine's travel between rooms and fields. Each travel is a line "travel owner=... room=..." of the transcript;
/// on arrival the new field's state is loaded (so `country_room_changed` and the owner's change are announced) and
/// then the completion runs. Without a link or without internet the error callback runs on a later turn and nothing
/// changes.
class rooms_api_service {
public:
    /// Into a room of the player's own city.
    void enter_room(int room_id, callback on_complete = {}, callback on_error = {}, const clan_rooms& clans = {});
    /// From another player's field back to the own field, into the room given, which is the clan's when it has one.
    void leave_friend_field(
        int room_id, std::string_view neighborhood_id = "", callback on_complete = {}, callback on_error = {});
    /// Onto another player's field in a room. The object, when it is not 0, is selected on arrival. False, with the
    /// error callback on a later turn, for the player's own id. `back_room` is where the way home leads.
    bool visit_to_friend_and_activate_object(std::string_view uid, object_id object, int room_id, int back_room = 0,
        callback on_complete = {}, callback on_error = {}, const clan_rooms& clans = {});

    /// The engine's box that asks for a connection. `can_retry` changes nothing but its line.
    void show_need_connect_message(bool can_retry);

    /// The rooms of the configuration "rooms", by id from 0; a room that it lacks has an empty name.
    std::vector<room_description> get_rooms_info() const;
    /// Null when the server has said nothing of the zone.
    std::optional<room_zone_info> get_zone_info(int room_id, int zone_id) const;

    /// Into a room and zone of the player's own city: `on_start` runs at once when the travel can begin, then the
    /// travel goes as `enter_room`. A line "goto_room room=N zone=N center=B" of the transcript.
    void goto_room(
        int room_id, int zone_id, callback on_start, callback on_complete, callback on_error, bool center_zone = false);
    /// Opens a locked room, a line "open_room N" of the transcript: `on_start` at once, and on a later turn the room
    /// is opened and the completion runs. Without a link or without internet only the error callback runs, later.
    void open_room(int room_id, callback on_start, callback on_complete, callback on_error);
    /// The engine's offers for what the player cannot reach yet, the device's windows (`device_effects`).
    void open_new_room(int room_id) const;
    void open_unsupported_room(std::string_view name) const;
    void open_unsupported_zone(int room_id, int zone_id) const;

    /// The country's "rooms" node: a "room" child each, with "id", "opened", "supported" and its "zone" children
    /// ("id", "open", "content_description_exists", "client_version").
    void clear_rooms();
    void parse_rooms(const state_node& rooms);
    void store_rooms(state_node& rooms) const;

    bool is_travelling() const { return !m_travels.empty(); }

    void set_link(travel_link* link) { plug_link(m_link, link, "travel_link"); }
    /// No state is a failure. A travel is answered once.
    void on_arrival(std::int64_t serial, std::optional<state_node> state);

private:
    struct travel {
        travel_destination destination;
        object_id activate_object = 0;
        callback on_complete;
        callback on_error;
    };

    void start(travel request);

    struct room_progress {
        bool opened = false;
        bool supported = true;
        std::map<int, room_zone_info> zones;
    };

    travel_link* m_link = nullptr;
    std::map<int, room_progress> m_rooms;
    std::int64_t m_last_serial = 0;
    std::map<std::int64_t, travel> m_travels;
};

} // namespace city
