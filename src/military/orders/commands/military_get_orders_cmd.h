#pragma once

#include "engine/commands/command.h"

namespace city::military {

/// Asks the server for orders for the positions that have none.
vorn_scriptable_command create_military_get_orders_cmd();
void military_get_orders_cmd_init();

} // namespace city::military
