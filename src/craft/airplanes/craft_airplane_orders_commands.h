#pragma once

#include "support/types.h"

#include <string>
#include <string_view>

namespace city {
class local_state;
class vorn_scriptable_command;
} // namespace city

/// The five airplane commands. These functions schedule them unchecked; the player's actions go through the model,
/// which asks the rules of the command that each `..._command` builds, as its function sends it.
namespace city::craft::craft_airplane_orders_commands {

void generate_order(object_id airplane_id, callback on_complete = {}, callback on_error = {});
/// `slot_index` counts from 0.
vorn_scriptable_command put_products_in_slot_command(
    object_id airplane_id, int slot_index, std::string_view item_name, amount quantity);
void put_products_in_slot(object_id airplane_id, int slot_index, std::string_view item_name, amount quantity,
    callback on_complete = {}, callback on_error = {});
vorn_scriptable_command send_order_command(object_id airplane_id, std::string_view target_country);
void send_order(
    object_id airplane_id, std::string_view target_country, callback on_complete = {}, callback on_error = {});
vorn_scriptable_command force_order_command(object_id airplane_id);
/// Ends the plane's flight for gold.
void force_order(object_id airplane_id, callback on_complete = {}, callback on_error = {});
vorn_scriptable_command get_order_rewards_command(object_id airplane_id);
void get_order_rewards(object_id airplane_id, callback on_complete = {}, callback on_error = {});

/// Registers their local processing.
void add_commands();

} // namespace city::craft::craft_airplane_orders_commands
