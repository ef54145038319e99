/*
 * Names the booster notifications, which share one provider id; the boosters manager fires
 * `booster_expired` synchronously once its expiry command has completed.
 */
#pragma once

#include "engine/notifications.h"

namespace city::boosters {

// clang-format off
constexpr event_name booster_activated{"command_processor_provider_id", "command_processor_booster_activated"};
constexpr event_name booster_level_activated{"command_processor_provider_id", "command_processor_booster_level_activated"};
constexpr event_name booster_expired{"command_processor_provider_id", "command_processor_booster_expired"};
// clang-format on

} // namespace city::boosters
