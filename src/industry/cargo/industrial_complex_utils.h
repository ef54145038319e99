#pragma once

#include "support/types.h"

namespace city {
class game_object;
struct object_info;
struct shipping_slot;
} // namespace city

/// The cargo ships' commands as the windows and the engine use them.
namespace city::industry::industrial_complex_utils {

/// The containers that an order holds at most: wire slots 0 to 2.
constexpr int most_slots = 3;

/// Registers the ships' commands.
void load();

/// The tarvbucks price of what the stock lacks of the container; 0 when it holds it all.
amount get_slot_cost_in_tb(const shipping_slot& slot);
/// Whether a station that produces the resource stands at its last stage: only then may gold buy what the stock lacks
/// of a container. The ship's window offers the purchase and the load refuses it by this one answer.
bool is_built_station(const object_info& resource);

void resources_load(const game_object& ship, const shipping_slot& slot, amount buy_real, callback on_complete = {},
    callback on_error = {});
/// Whether the ship's order would start its loading period now: the activation's own rules, asked without sending.
bool may_activate_ship(const game_object& ship);
void activate_ship(const game_object& ship);
/// Whether a full ship would sail, and an empty one leave for the next, now: their rules, asked without sending.
bool may_start_ship(const game_object& ship);
bool may_skip_ship(const game_object& ship);
/// Its answer fires the quest events of a sent ship.
void start_ship(const game_object& ship);
void skip_ship(const game_object& ship);
void generate_shipping_resources(const game_object& ship);
void force_ship(const game_object& ship);

/// Every ship of the complex without an order asks for one.
void update_shipping_resources();

} // namespace city::industry::industrial_complex_utils
