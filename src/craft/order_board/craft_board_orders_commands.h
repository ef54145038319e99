#pragma once

#include "support/types.h"

namespace city {
class scriptable_commands;
class vorn_scriptable_command;
} // namespace city

/// The board's four wire commands. Each function builds and schedules one; cells count from 0.
namespace city::craft::craft_orders_commands {

void get_orders(callback on_complete, callback on_error);
/// The commands that `cancel_order` and `skip_cooldown_order` send, for asking their rules.
vorn_scriptable_command cancel_order_command(int index);
vorn_scriptable_command skip_cooldown_command(int index);
void cancel_order(int index, callback on_complete, callback on_error);
void skip_cooldown_order(int index, callback on_complete, callback on_error);
/// `price` tells the server what the player agreed to pay for the missing materials.
void complete_order(int index, callback on_complete, callback on_error, amount price);

void init(scriptable_commands& registry);

} // namespace city::craft::craft_orders_commands
