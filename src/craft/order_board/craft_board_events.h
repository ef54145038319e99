#pragma once

#include "engine/notifications.h"

#include <string_view>

namespace city::craft {

/// The orders on the board have changed. The value is `board_orders_followed` where the orders follow a take-back, a
/// run again or a change from outside a command.
constexpr event_name board_orders_updated{"board_orders_provider_id", "board_orders_complete_update_event_id"};
constexpr std::string_view board_orders_followed = "followed";
/// The server has confirmed a completed order. The value is its number of slots.
constexpr event_name board_order_completed{"craft_provider_id", "craft_board_complete_order_event"};

} // namespace city::craft
