/*
 * Carries the player between fields and keeps the progress of the rooms. Each travel goes through
 * start, which files the request under a new serial and asks the link, and ends in on_arrival,
 * which takes the request out by that serial, loads the new state and runs the callbacks. The
 * progress is kept apart from the travels: parse_rooms fills it, open_room changes it, store_rooms
 * writes it out, and get_rooms_info joins it with the configuration.
 */
#include "engine/model/rooms_api.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/rooms.h"
#include "engine/platform/device.h"
#include "engine/platform/effects.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"

namespace city {

void rooms_api_service::enter_room(int room_id, callback on_complete, callback on_error, const clan_rooms& clans)
{
    start({{game().user_id, room_id, clans.to}, 0, std::move(on_complete), std::move(on_error)});
}

void rooms_api_service::leave_friend_field(
    int room_id, std::string_view neighborhood_id, callback on_complete, callback on_error)
{
    start({{game().user_id, room_id, std::string(neighborhood_id)}, 0, std::move(on_complete), std::move(on_error)});
}

bool rooms_api_service::visit_to_friend_and_activate_object(std::string_view uid, object_id object, int room_id,
    int back_room, callback on_complete, callback on_error, const clan_rooms& clans)
{
    // An empty id is refused like the player's own. The error is posted, not called, so that the
    // caller has its false before the callback runs.
    if (uid.empty() || uid == game().user_id) {
        if (on_error)
            framework().post(std::move(on_error));
        return false;
    }
    vrblog("general", "[rooms_api] visit {} in room {}, back to room {}", uid, room_id, back_room);
    start({{std::string(uid), room_id, clans.to}, object, std::move(on_complete), std::move(on_error)});
    return true;
}

void rooms_api_service::start(travel request)
{
    // Serials count up from 1 and are not used again, so several travels can be under way and each
    // answer finds its own.
    const std::int64_t serial = ++m_last_serial;
    const travel_destination& to = request.destination;
    trace("travel owner={} room={}{}", to.owner_id, to.room_id,
        to.neighborhood_id.empty() ? "" : " neighborhood=" + to.neighborhood_id);
    // A copy, because `to` refers into the request that the next line moves from. It also stays
    // valid if the entry in m_travels is gone before request_field returns.
    const travel_destination destination = request.destination;
    // Filed before the link is asked: on_arrival ignores a serial that it does not find here.
    m_travels.emplace(serial, std::move(request));

    // Offline the travel still ends in on_arrival, with no state, so both kinds of failure run the
    // same error callback and event.
    if (m_link && framework().platform().is_internet_available)
        m_link->request_field(serial, destination);
    else
        framework().post([this, serial] { on_arrival(serial, std::nullopt); });
}

void rooms_api_service::on_arrival(std::int64_t serial, std::optional<state_node> state)
{
    // The travel leaves the map before any callback runs. A second answer with this serial then
    // finds nothing, is_travelling no longer counts this travel, and a callback can start another
    // one.
    auto arrived = m_travels.extract(serial);
    if (!arrived)
        return;
    travel& done = arrived.mapped();
    if (!state) {
        trace("travel failed room={}", done.destination.room_id);
        run_hook("travel error", [&] { call_if_set(done.on_error); });
        framework().notify_center().fire_event(travel_failed, call_sync);
        return;
    }

    // The load comes first, because the object is looked up on the new field and the completion
    // runs with the player already there. An object that is not found is passed over, and the
    // travel still completes.
    framework().game_state().load(*state);
    if (done.activate_object)
        if (game_object* object = find_object(done.activate_object))
            framework().scene_view().select_object(*object);
    run_hook("travel completion", [&] { call_if_set(done.on_complete); });
    // One callback of either kind is enough to make the visit not plain, even an error callback
    // that had no cause to run. Whose field it is gets asked after the load, so it is the new
    // field that counts.
    const bool is_plain_visit = !done.on_complete && !done.on_error && !game().is_own_field();
    if (is_plain_visit)
        framework().notify_center().fire_event(friend_visit_completed, call_sync);
}

void rooms_api_service::show_need_connect_message(bool can_retry)
{
    effects().show_need_connect_message(can_retry);
}

std::vector<room_description> rooms_api_service::get_rooms_info() const
{
    std::vector<room_description> rooms;
    for (int id = vorn_city_tarvelund_room_id; id < vorn_city_room_id_count; ++id) {
        const room_info* info = get_room_info(id);
        const room_progress* progress = find_in(m_rooms, id);
        // The main city is open from the start.
        const bool opened = id == game().room_id || id == vorn_city_tarvelund_room_id || (progress && progress->opened);
        // The order of the tests decides: the current room comes before an unsupported one, and
        // that before an opened one. A room with opened and supported = false is thus listed as
        // not supported, while its `opened` stays true.
        vorn_room_state state = vorn_room_state_not_opened;
        if (id == game().room_id)
            state = vorn_room_state_current;
        else if (progress && !progress->supported)
            state = vorn_room_state_not_supported;
        else if (opened)
            state = vorn_room_state_opened;
        // A room is listed even when neither the configuration nor the server has a record of it.
        rooms.push_back({id, info ? info->name : "", state, opened});
    }
    return rooms;
}

std::optional<room_zone_info> rooms_api_service::get_zone_info(int room_id, int zone_id) const
{
    const room_progress* progress = find_in(m_rooms, room_id);
    const room_zone_info* zone = progress ? find_in(progress->zones, zone_id) : nullptr;
    return zone ? std::optional(*zone) : std::nullopt;
}

void rooms_api_service::goto_room(
    int room_id, int zone_id, callback on_start, callback on_complete, callback on_error, bool center_zone)
{
    trace("goto_room room={} zone={} center={}", room_id, zone_id, center_zone);
    // Offline the travel never begins, and only its error follows.
    if (m_link && framework().platform().is_internet_available)
        run_hook("travel start", [&] { call_if_set(on_start); });
    // Comes after on_start, so that the start callback has run before the travel is filed and its
    // line written.
    enter_room(room_id, std::move(on_complete), std::move(on_error));
}

void rooms_api_service::open_room(int room_id, callback on_start, callback on_complete, callback on_error)
{
    trace("open_room {}", room_id);
    if (!m_link || !framework().platform().is_internet_available) {
        if (on_error)
            framework().post(std::move(on_error));
        return;
    }
    // The server confirms the opening on a later turn.
    run_hook("open room start", [&] { call_if_set(on_start); });
    // The posted call holds `this`, so the service has to outlive it.
    framework().post([this, room_id, on_complete = std::move(on_complete)] {
        // Creates the entry if the server has not named the room; `supported` is then true by
        // default. The flag is set before the completion, which can therefore already see the room
        // as opened.
        m_rooms[room_id].opened = true;
        call_if_set(on_complete);
    });
}

void rooms_api_service::open_new_room(int room_id) const
{
    effects().open_new_room(room_id);
}

void rooms_api_service::open_unsupported_room(std::string_view name) const
{
    effects().open_unsupported_room(name);
}

void rooms_api_service::open_unsupported_zone(int room_id, int zone_id) const
{
    effects().open_unsupported_zone(room_id, zone_id);
}

void rooms_api_service::clear_rooms()
{
    m_rooms.clear();
}

void rooms_api_service::parse_rooms(const state_node& rooms)
{
    // The node replaces all that was known: a room that it leaves out is forgotten, even one that
    // open_room has opened since.
    clear_rooms();
    for (const state_node& room : rooms.get_childs_vector()) {
        if (room.get_name() != "room")
            continue;
        // Two nodes with the same id share one entry: the later one's flags win and their zones
        // are merged. A node without an id goes under -1, which get_rooms_info does not list.
        room_progress& progress = m_rooms[static_cast<int>(room.get_integer("id", -1))];
        progress.opened = room.get_flag("opened");
        progress.supported = room.get_flag("supported", true);
        for (const state_node& zone : room.get_childs_vector())
            if (zone.get_name() == "zone")
                progress.zones[static_cast<int>(zone.get_integer("id", -1))] = {
                    .open = zone.get_flag("open"),
                    .content_description_exists = zone.get_flag("content_description_exists", true),
                    .client_version = static_cast<int>(zone.get_integer("client_version")),
                };
    }
}

void rooms_api_service::store_rooms(state_node& rooms) const
{
    // Writes the same names that parse_rooms reads, so a stored node gives the same map back. A
    // new field needs its line in both.
    for (const auto& [id, progress] : m_rooms) {
        state_node& room = rooms.append(state_node("room"))
                               .set_attribute("id", id)
                               .set_attribute("opened", progress.opened)
                               .set_attribute("supported", progress.supported);
        for (const auto& [zone_id, zone] : progress.zones)
            room.append(state_node("zone"))
                .set_attribute("id", zone_id)
                .set_attribute("open", zone.open)
                .set_attribute("content_description_exists", zone.content_description_exists)
                .set_attribute("client_version", zone.client_version);
    }
}

} // namespace city
