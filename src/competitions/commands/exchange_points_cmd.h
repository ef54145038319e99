#pragma once

#include "engine/commands/command.h"

#include <string>

namespace city {
struct exchange_points_settings;
struct object_info;
} // namespace city

namespace city::competitions {

/// The exchanges that one investment in a clan expedition makes, which its invest button sends: the event's
/// `max_points_for_exchange`.
amount expedition_investment_exchanges(const exchange_points_settings& exchange);

/// What one investment in a clan expedition takes of its currency: what one of the currency's "exchange_points"
/// exchanges takes of itself, times the event's `max_points_for_exchange`, the exchanges that the investment makes.
amount expedition_investment_cost(const object_info& currency, const exchange_points_settings& exchange);

/// Why the expedition's invest button is inactive, "" while it is active: the clan's points have reached the event's
/// cap, or the barn holds less than one investment takes.
std::string expedition_investment_refusal(
    double clan_points, const object_info& currency, const exchange_points_settings& exchange);

/// Trades stored items by their own "exchange_points" rolls, drawn `exchange_quantity` times.
vorn_command create_exchange_points_cmd(object_type_id exchange_id, amount exchange_quantity);

void exchange_points_init();

} // namespace city::competitions
