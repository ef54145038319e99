#pragma once

#include "engine/notifications.h"

namespace city {

class engine;

namespace events {
// clang-format off
/// The player's tarvbucks have risen.
constexpr event_name money_increase_gold{"vorn_money_controller_provider_id", "vorn_money_controller_increase_gold"};
constexpr event_name money_increase_glue{"vorn_money_controller_provider_id", "vorn_money_controller_increase_glue"};
// clang-format on
} // namespace events

/// Announces `money_increase_gold` after each change of the state that leaves the player more tarvbucks than before.
void register_money_controller(engine& host);

} // namespace city
