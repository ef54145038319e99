#include "announcements/city_social_share_checker_helper.h"

#include "engine/model/game.h"

namespace city::announcements {
namespace {

/// The zones of the second city that are shared like those of any other room.
constexpr std::array<std::int64_t, 2> plain_island_zones = {0, 7};

} // namespace

std::string get_request_name(int room_id, std::int64_t zone_id, bool new_zone)
{
    if (room_id == vorn_city_las_tarvs_room_id &&
        std::ranges::find(plain_island_zones, zone_id) == plain_island_zones.end())
        return "gambling_island_expand";
    return new_zone ? "gambling_new_location" : "buy_expand";
}

} // namespace city::announcements
