#pragma once

namespace city {
class command_params;
class military_order;
} // namespace city

/// The checks that the order commands share. Each refuses in the name of the command.
namespace city::military {

/// The order that "order_index" names. It must be on the board, and ask for something.
military_order& require_filled_order(const command_params& params);
/// "only_head" and "military_orders" must both be 1: the answer is to bring the board, and nothing more.
void require_orders_request(const command_params& params);

} // namespace city::military
