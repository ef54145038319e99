#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city::competitions::research {

/// Completes the additional missions of a mechanic: entries for every name line, a state for every mission, and a
/// rolled reward for every mission that has none. A flown mission moves on to its next name and icon.
vorn_scriptable_command create_gen_additional_missions_cmd(std::string_view mechanic_name);

void gen_additional_missions_init();

} // namespace city::competitions::research
