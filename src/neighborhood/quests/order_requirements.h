#pragma once

#include "neighborhood/records/order_slot.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace city {
class game_object;
}

namespace city::neighborhood {

class neighborhood_manager;

/// The room's buildings that an order of the house takes, as many of each stage as its configuration asks, in the
/// order in which the field holds them; none when the room lacks any of them. The orders tab shows such an order
/// blocked, and its take names these buildings.
std::optional<std::vector<object_id>> order_required_buildings(const game_object& house, std::int64_t data_index);

/// A port order that nobody holds and whose first reward the storage has no room for among the clan's materials:
/// the orders tab offers it only with the "Barn is full" message.
bool order_lacks_barn_space(const order_slot& slot, const neighborhood_manager& manager);

} // namespace city::neighborhood
