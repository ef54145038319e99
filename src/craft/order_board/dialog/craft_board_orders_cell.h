#pragma once

#include "engine/ui/widget.h"

#include <functional>
#include <optional>
#include <string>

namespace city::craft {

class craft_orders_manager;
struct board_order;

/// The cells of the board's grid. Each is tagged with its 0-based position.
namespace craft_board_orders_cell {

using selection_callback = std::function<void(int index)>;

widget create_board_order_cell(const widget& parent, const board_order& order, int index,
    const selection_callback& on_cell_selected, const craft_orders_manager& board);
/// Fills an order cell anew, apart from its badge.
void update_board_order_cell(const widget& cell, const board_order& order, int index,
    const selection_callback& on_cell_selected, const craft_orders_manager& board);

/// For an order that the server has yet to send. A tap says so, or, with `has_error`, blames the connection.
widget create_empty_order_cell(const widget& parent, int index, bool has_error);
widget create_need_build_factory_cell(const widget& parent, int index);
/// Names the level at which the position opens.
widget create_inaccessible_order_cell(const widget& parent, int index, const craft_orders_manager& board);

} // namespace craft_board_orders_cell

/// A reward as the board shows it: "+1,200".
std::string reward_caption(std::optional<amount> quantity);

} // namespace city::craft
