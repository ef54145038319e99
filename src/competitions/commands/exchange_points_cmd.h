#pragma once

#include "engine/commands/command.h"

namespace city::competitions {

/// Trades stored items by their own "exchange_points" rolls, drawn `exchange_quantity` times.
vorn_command create_exchange_points_cmd(object_type_id exchange_id, amount exchange_quantity);

void exchange_points_init();

} // namespace city::competitions
