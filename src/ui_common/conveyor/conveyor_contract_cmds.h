#pragma once

#include "engine/commands/command.h"

#include <string_view>

/// Commands on one contract of a production line, not yet scheduled. `index` is its position in the queue, from 0.
namespace city::conveyor {

vorn_command create_military_pick_conveyor_contract_cmd(
    object_id line, int index, std::string_view klass, std::string_view military_up_ids = "");
vorn_command create_military_cancel_conveyor_contract_cmd(object_id line, int index, std::string_view klass);

} // namespace city::conveyor
