#pragma once

#include "engine/ui/window.h"

#include <cstddef>
#include <optional>

namespace city::craft {

struct board_order;

/// The goods that the selected order asks for, and the tooltip that leads to the factory of a missing one.
namespace craft_products_cell {

void fill_products_plate(const window& dialog, const widget& products_plate, const board_order& order);

/// The good beside whose cell the tooltip stands open, by its place in the order.
std::optional<std::size_t> slot_with_tool_tip(const window& dialog, const widget& products_plate);
/// Opens the tooltip again beside the good at that place, unless the storage now covers it. No tap is told of.
void reopen_tool_tip(const window& dialog, const widget& products_plate, const board_order& order, std::size_t slot);

} // namespace craft_products_cell
} // namespace city::craft
