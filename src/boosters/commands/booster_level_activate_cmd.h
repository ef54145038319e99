#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city::boosters {

/// Buys the acceleration level at that position, from 0, of the item's levels.
vorn_scriptable_command create_booster_level_activate_cmd(
    std::string_view klass, int booster_level, std::string_view apply_to);

void booster_level_activate_init();

} // namespace city::boosters
