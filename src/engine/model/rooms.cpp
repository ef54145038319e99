/*
 * Reads the "rooms" section of the configuration into a map and answers lookups of a room and of a
 * zone in it. The zone lookup goes through the room lookup, so an unknown room gives null there
 * too.
 */
#include "engine/model/rooms.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

struct available_rooms_info {
    static constexpr std::string_view section = "rooms";

    explicit available_rooms_info(json_view source)
    {
        for (const auto& [id, record] : source.members())
            rooms.emplace(id, room_info(record));
    }

    name_map<room_info> rooms;
};

} // namespace

const room_info* get_room_info(int room_id)
{
    // The map is keyed by the id as text, so room 3 is found under "3".
    const auto* config = framework().object_factory().config<available_rooms_info>();
    return config ? find_in(config->rooms, to_text(room_id)) : nullptr;
}

const room_zone_unlock_info* get_room_zone_unlock_info(int room_id, int zone_id)
{
    const room_info* room = get_room_info(room_id);
    return room ? find_in(room->zone_unlocks, zone_id) : nullptr;
}

} // namespace city
