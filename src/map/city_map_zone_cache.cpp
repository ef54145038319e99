/*
 * Keeps the zone records that a map window has fetched, asking the rooms service only on a miss,
 * and judges from a record whether its zone is locked or coming soon.
 */
#include "map/city_map_zone_cache.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "map/city_map_tables.h"
#include "support/containers.h"

namespace city {

city_map_zone_cache::city_map_zone_cache()
{
    for (int room = vorn_city_tarvelund_room_id; room < vorn_city_room_id_count; ++room)
        m_rooms[room];
}

const room_zone_info* city_map_zone_cache::get(int room_id, int zone_id)
{
    auto& zones = m_rooms[room_id];
    if (const room_zone_info* kept = find_in(zones, zone_id))
        return kept;
    const auto fetched = framework().rooms_api().get_zone_info(room_id, zone_id);
    // std::map does not move its elements, so the returned pointer stays valid while other records
    // are added.
    return fetched ? &zones.emplace(zone_id, *fetched).first->second : nullptr;
}

bool city_map_zone_cache::is_coming_soon(const room_zone_info& zone)
{
    return !zone.content_description_exists || zone.client_version > framework().application().build;
}

bool city_map_zone_cache::is_locked(const room_zone_info& zone)
{
    // A closed zone that needs a later build is coming soon, not locked.
    return !zone.open && !is_coming_soon(zone);
}

} // namespace city
