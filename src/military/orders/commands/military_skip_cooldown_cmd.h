#pragma once

#include "engine/commands/command.h"

namespace city::military {

/// Pays tarvbucks to end the cooldown of a deleted order; the answer brings the next one.
vorn_scriptable_command create_military_skip_cooldown_cmd(int index);
void military_skip_cooldown_cmd_init();

} // namespace city::military
