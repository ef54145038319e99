#pragma once

#include "engine/commands/command.h"

#include <string_view>

namespace city::military {

/// Hands an order in. What the storage lacks is bought for tarvbucks; the sum and the bonus buildings are for the
/// server.
vorn_scriptable_command create_military_complete_order_cmd(
    int index, amount buy_real_count = 0, std::string_view military_up_ids = "");
void military_complete_order_cmd_init();

} // namespace city::military
