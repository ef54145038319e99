#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city {
struct vorn_quest;
}

namespace city::offers {

/// "restart_event": starts an ended event's base quest again for the configured duration. Registered when the
/// restart button's module loads.
void restart_event_init();
vorn_scriptable_command create_restart_event_cmd(std::string_view event_name);

/// The base quest of the restartable event that runs now, if any: while there is one, no event restarts.
const vorn_quest* find_running_restartable_event();

} // namespace city::offers
