/*
 * Reads the clicker configuration by room id and looks rooms up in it.
 */
#include "engine/new_year_2019/clickers_config.h"

#include "support/text.h"

namespace city {

clickers_config::clickers_config(json_view source)
{
    for (const auto& [room, entry] : source.members())
        if (const auto id = to_integer(room))
            rooms[static_cast<int>(*id)] = {.badge_name = entry["badge_name"].text()};
}

const clickers_config::room_config* clickers_config::get_clicker_config_for_room(int room_id) const
{
    const auto found = rooms.find(room_id);
    return found == rooms.end() ? nullptr : &found->second;
}

} // namespace city
