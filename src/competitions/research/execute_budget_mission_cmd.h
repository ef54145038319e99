#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city::competitions::research {

/// A launch from a pad during a research competition with a budget: the standard launch, the budget's price, the
/// launch's competition points multiplied by the budget and the clover, and perhaps an additional mission.
/// `budget_index` counts from 0.
vorn_scriptable_command create_execute_budget_mission_cmd(object_id item_id, std::string_view klass, int budget_index);

void execute_budget_mission_init();

} // namespace city::competitions::research
