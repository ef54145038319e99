#pragma once

#include "engine/commands/command.h"

namespace city::military {

/// Pays tarvbucks to end the cooldown of a deleted order; the answer brings the next one.
vorn_scriptable_command create_military_skip_cooldown_cmd(int index);
/// Whether the waiting plate offers the skip of that order: its rule would take it now, or would with more gold, which
/// the press then leads to the shop for. Asked as the plate is drawn.
bool offers_skip_cooldown(int index);
void military_skip_cooldown_cmd_init();

} // namespace city::military
