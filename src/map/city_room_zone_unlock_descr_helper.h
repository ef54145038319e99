#pragma once

#include "support/types.h"

#include <optional>
#include <string>

namespace city {

/// How a location or zone is named, how it is opened, and its icon. Any member may be empty.
struct room_zone_unlock_descr {
    std::optional<std::string> name;
    std::optional<std::string> text;
    std::optional<std::string> img; ///< Without a device suffix.
};

/// For any location and 0-based zone; a room or zone that the tables do not know gives an empty record. The level goes
/// into the texts that ask for one; at 0 the spaceport tells of its contracts instead. The field's own title of the
/// zone wins when the room is open, or always with `dont_check_room_state`.
room_zone_unlock_descr get_room_zone_unlock_descr(
    int room_id, int zone_id, int required_level, bool dont_check_room_state = false);

} // namespace city
