#pragma once

#include "engine/military/military_order.h"
#include "engine/ui/widget.h"

/// The nine positions of the board, as widgets in "orders_plate". Those that can be tapped are tagged with their index.
namespace city::military {

constexpr int order_position_count = 9;

enum class cell_state {
    open,
    watch,    ///< The order was deleted, and waits out its cooldown.
    progress, ///< The next order is awaited from the server.
};

widget add_order_cell(const widget& plate, int index, const military_order& order);
widget add_empty_cell(const widget& plate, int index);
/// Names the rank that opens the position.
void add_inaccessible_cell(const widget& plate, int index);

cell_state get_cell_state(const widget& cell);
void set_cell_state(const widget& cell, cell_state state);
void set_cell_selected(const widget& cell, bool is_selected);

bool is_stimulating(const military_order& order);

} // namespace city::military
