#pragma once

#include "support/types.h"

#include <vector>

namespace city {
struct object_info;
}

namespace city::craft {

/// What is left of each room resource that the contract's product takes up. A tutorial contract needs no room.
std::vector<amount> free_room_for(const object_info& contract);

} // namespace city::craft
