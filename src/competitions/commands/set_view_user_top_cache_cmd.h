#pragma once

#include "engine/commands/command.h"

#include <cstdint>

namespace city::competitions {

/// The player has viewed a top. The server gives both facts back with the next one, as "viewed" and "self_points".
vorn_command create_set_view_user_top_cache_cmd(std::int64_t competition_id, amount self_points);

void set_view_user_top_cache_init();

} // namespace city::competitions
