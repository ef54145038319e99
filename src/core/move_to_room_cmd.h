#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city {

/// Moves a field object into another room, by turning it into the class that stands for it there.
vorn_scriptable_command create_move_to_room_cmd(object_id item_id, std::string_view target_klass);

void move_to_room_init();

} // namespace city
