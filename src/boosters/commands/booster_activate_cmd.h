#pragma once

#include "engine/commands/command.h"

namespace city::boosters {

/// Uses one booster item of the storage on the factories whose ids `apply_to` joins by ",".
vorn_scriptable_command create_booster_activate_cmd(std::string_view klass, std::string_view apply_to);

void booster_activate_init();

} // namespace city::boosters
