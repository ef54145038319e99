#pragma once

#include "engine/commands/command.h"

namespace city::military {

/// Deletes an order: its position waits out the board's cooldown.
vorn_scriptable_command create_military_cancel_order_cmd(int index);
/// Whether the equipment plate offers that order's deletion: its rule would take it now. Asked as the plate is drawn.
bool offers_cancel_order(int index);
void military_cancel_order_cmd_init();

} // namespace city::military
