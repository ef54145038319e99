#pragma once

#include "support/json.h"

namespace city {

struct room_info {
    explicit room_info(json_view source) : baner(source["baner"].text()), name(source["name"].text()) {}

    std::string baner; ///< The tag that the room's pictures and explanations are named after.
    std::string name;  ///< What the player calls the room.
};

/// From the configuration "rooms"; null for a room that it does not list.
const room_info* get_room_info(int room_id);

} // namespace city
