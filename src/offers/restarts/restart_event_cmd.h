#pragma once

#include "engine/commands/command.h"

namespace city::offers {

/// "restart_event": starts an ended event's base quest again for the configured duration. Registered when the
/// restart button's module loads.
void restart_event_init();
vorn_scriptable_command create_restart_event_cmd(std::string_view event_name);

} // namespace city::offers
