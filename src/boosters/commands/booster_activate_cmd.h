#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city::boosters {

/// Uses one booster item of the storage on the factories whose ids `apply_to` joins by ",".
vorn_scriptable_command create_booster_activate_cmd(std::string_view klass, std::string_view apply_to);
/// An activation of that item has gone to the server and its answer has not come: the boosters window that sent it
/// holds the item's button back until then, so that a second tap uses no second item, and the command waits as long.
bool is_activation_awaited(std::string_view klass);

void booster_activate_init();

} // namespace city::boosters
