#pragma once

#include "engine/military/military_order.h"
#include "ui_common/order_board_views.h"

/// The nine positions of the board, as widgets in "orders_plate". Those that can be tapped are tagged with their index.
namespace city::military {

constexpr int order_position_count = 9;

widget add_order_cell(const widget& plate, int index, const military_order& order);
widget add_empty_cell(const widget& plate, int index);
/// Names the rank that opens the position.
void add_inaccessible_cell(const widget& plate, int index);

cell_state get_cell_state(const widget& cell);

bool is_stimulating(const military_order& order);

} // namespace city::military
