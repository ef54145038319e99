#pragma once

#include "engine/military/military_order.h"
#include "ui_common/order_board_views.h"

/// The board's tooltip: what stands in the way of an item that is short, and a button that leads there.
namespace city::military {

/// A tap on an equipment cell. A second tap on the same cell hides the tooltip again.
void toggle_tool_tip(const window& dialog, const widget& cell, const military_order_slot& slot);
/// Opens the tooltip again beside the cell of that equipment, unless the storage now holds enough of it. No tap is
/// told of.
void reopen_tool_tip(const window& dialog, const widget& cell, const military_order_slot& slot);

} // namespace city::military
