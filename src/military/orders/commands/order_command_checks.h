#pragma once

#include <cstdint>
#include <optional>

#include "support/types.h"

namespace city {
class command_params;
class command_processor;
class local_state;
class military_order;
} // namespace city

/// The checks that the order commands share. Each refuses in the name of the command.
namespace city::military {

/// The kind of "order_index": a position of the military board's orders. Without a board the command is refused.
constexpr auto order_kind = "military_order";
void add_order_key_kind(command_processor& commands);
/// "order_index": a whole number from 0.
std::int64_t require_order_index(const command_params& params);
/// The order that "order_index" names. It must be on the board, and ask for something.
military_order& require_filled_order(const command_params& params);
/// A deleted order waits out its cooldown, and then its position waits for the next order.
void require_not_deleted(const command_params& params, const military_order& order);
/// A deleted order waiting out its cooldown, down to its last second, as of `at` (server time; now by default): only
/// then is there a cooldown to skip.
bool is_in_cooldown(const military_order& order, std::optional<millis> at = std::nullopt);
/// "only_head" and "military_orders" must both be 1: the answer is to bring the board, and nothing more.
void require_orders_request(const command_params& params);

} // namespace city::military
