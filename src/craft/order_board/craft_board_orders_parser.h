#pragma once

#include "craft/order_board/craft_board_order.h"

#include <optional>
#include <string>

namespace city {
class state_node;
}

namespace city::craft {

struct board_update {
    board_orders orders;
    bool full_update = false; ///< It replaces the board instead of being merged into it.
};

/// The country's node "craft_orders_board": a JSON array with an element for each cell.
namespace craft_board_orders_parser {

/// Nothing when the state has no such node.
std::optional<board_update> parse_orders_data(const state_node& state);
/// Nothing for a board without orders.
std::optional<std::string> convert_data_to_json(const board_orders& orders);

} // namespace craft_board_orders_parser
} // namespace city::craft
