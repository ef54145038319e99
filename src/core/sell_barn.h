#pragma once

#include "support/types.h"

namespace city {

/// Sells that many of a stored item.
void send_sell_barn_command(object_type_id type_id, int room_id, amount quantity, callback complete_callback = {},
    callback error_callback = {});

} // namespace city
