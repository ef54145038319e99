/*
 * Builds the commands that activate, load, send, change, force or renew the order of a cargo ship,
 * and registers their handlers. A built command changes nothing until it is sent.
 */
#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city {
class game_object;
}

namespace city::industry {

vorn_scriptable_command create_industrial_ship_activate_cmd(object_id ship);
// The slot counts from 0, and buy_real must equal the slot's price at the time of the load.
vorn_scriptable_command create_shipping_resources_load_cmd(object_id ship, int slot, amount buy_real);
vorn_scriptable_command create_industrial_ship_start_cmd(object_id ship);
vorn_scriptable_command create_industrial_ship_skip_cmd(object_id ship);
vorn_scriptable_command create_industrial_ship_force_cmd(object_id ship);
/// What "industrial_ship_force" takes of the ship now.
amount ship_force_cost(const game_object& ship);
// Takes the ship's type name; another name is refused.
vorn_scriptable_command create_shipping_resources_generate_cmd(object_id ship, std::string_view ship_name);

void industrial_ship_activate_init();
void industrial_ship_start_init();
void industrial_ship_skip_init();
void shipping_resources_generate_init();
void industrial_ship_force_init();
void shipping_resources_load_init();

} // namespace city::industry
