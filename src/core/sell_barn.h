#pragma once

#include "support/types.h"

namespace city {

struct object_info;

/// Sells that many of a stored item.
void send_sell_barn_command(object_type_id type_id, int room_id, amount quantity, callback complete_callback = {},
    callback error_callback = {});
/// Whether the rules would take a sale of one unit of the stored item now: a window's sell button offers it only then.
/// A window asks once per redraw.
bool offers_sale(const object_info& item);

} // namespace city
