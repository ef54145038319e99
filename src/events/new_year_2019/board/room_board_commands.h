#pragma once

#include "engine/commands/command.h"

#include <cstdint>
#include <string_view>

/// The builders of the board's six commands. Pairs and slots go out counted from 0; local processing counts them
/// from 1. None of them runs on a friend's field.
namespace city::new_year {

namespace room_board_generate_order_cmd {
vorn_scriptable_command create(std::string_view name);
}
namespace room_board_expire_order_cmd {
vorn_scriptable_command create(std::string_view name);
}
namespace room_board_apply_item_to_slot_cmd {
vorn_scriptable_command create(
    std::string_view name, std::int64_t pair, std::int64_t slot, std::string_view item, amount quantity);
}
namespace room_board_buy_slot_cmd {
vorn_scriptable_command create(
    std::string_view name, std::int64_t pair, std::int64_t slot, std::string_view item, amount quantity);
}
namespace room_board_complete_order_cmd {
vorn_scriptable_command create(std::string_view name);
}
namespace room_board_buy_completion_cmd {
vorn_scriptable_command create(std::string_view name, amount gold);
}

/// Registers the local processing of all six.
void room_board_commands_init();

} // namespace city::new_year
