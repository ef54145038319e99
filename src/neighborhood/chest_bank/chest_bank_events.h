#pragma once

#include "engine/notifications.h"

namespace city::chest_bank {

/// A chest has passed a border of its course, a take has completed, or another member's points came in through the
/// chat. Fired asynchronously with the value 0.
constexpr event_name on_chest_bank_state_changed{"chest_bank_provider", "on_chest_bank_state_changed"};

} // namespace city::chest_bank
