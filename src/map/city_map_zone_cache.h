#pragma once

#include "engine/model/rooms_api.h"

#include <map>

namespace city {

/// The zone records of the rooms service that one map window has asked for. A record is fetched the first time it is
/// needed and kept for the window's life; one that the service does not have is asked for again at the next need.
class city_map_zone_cache {
public:
    city_map_zone_cache();

    /// Null when the service has no record of the zone.
    const room_zone_info* get(int room_id, int zone_id);

    /// Its content is missing, or needs a later build of the application.
    static bool is_coming_soon(const room_zone_info& zone);
    /// Not open, and this build can show it.
    static bool is_locked(const room_zone_info& zone);

private:
    std::map<int, std::map<int, room_zone_info>> m_rooms;
};

} // namespace city
