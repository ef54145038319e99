#pragma once

#include "engine/commands/command.h"

#include <cstdint>
#include <string_view>

namespace city::competitions {

/// Buys the points that are missing to an event's target. `quantity` must be that gap, rounded up to whole tarvbucks.
vorn_command create_add_competition_point_cmd(std::int64_t quest_id, std::string_view p_type, amount quantity);

void add_competition_points_init();

} // namespace city::competitions
