#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city::boosters {

/// Takes the boost off the factories once their booster has run out. The server knows by itself: it is never sent.
vorn_scriptable_command create_booster_expire_fake_cmd(std::string_view booster_type, std::string_view apply_to);

void booster_expire_fake_init();

} // namespace city::boosters
