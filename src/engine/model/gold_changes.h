#pragma once

#include "engine/notifications.h"

namespace city {

class engine;

/// The game's premium currency has changed; the value is the new amount.
constexpr event_name city_game_changed_gold{"city_game_provider_id", "city_game_changed_gold_event_id"};

/// Tells of every change of the premium currency, once a turn.
void register_gold_changes(engine& host);

} // namespace city
