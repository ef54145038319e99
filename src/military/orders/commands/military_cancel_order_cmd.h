#pragma once

#include "engine/commands/command.h"

namespace city::military {

/// Deletes an order: its position waits out the board's cooldown.
vorn_scriptable_command create_military_cancel_order_cmd(int index);
void military_cancel_order_cmd_init();

} // namespace city::military
