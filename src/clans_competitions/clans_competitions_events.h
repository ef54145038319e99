#pragma once

#include "engine/notifications.h"

/// What the clan competitions announce.
namespace city::clans_competitions::events {

/// A client flag command has completed; the clan window refreshes its alert of new unique emblems.
constexpr event_name on_clent_flags_changed{"neighborhood_manager", "on_clent_flags_changed"};

} // namespace city::clans_competitions::events
