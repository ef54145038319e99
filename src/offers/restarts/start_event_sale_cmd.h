#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city::offers {

/// "start_event_sale": starts a planned sale of a restarted event for what is left of its window. Registered when
/// the sales manager loads.
void start_event_sale_cmd_init();
vorn_scriptable_command create_start_event_sale_cmd(std::string_view sale_id);

} // namespace city::offers
