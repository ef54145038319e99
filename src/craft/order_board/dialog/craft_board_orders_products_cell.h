#pragma once

#include "engine/ui/window.h"

namespace city::craft {

struct board_order;

/// The goods that the selected order asks for, and the tooltip that leads to the factory of a missing one.
namespace craft_products_cell {

void fill_products_plate(const window& dialog, const widget& products_plate, const board_order& order);

} // namespace craft_products_cell
} // namespace city::craft
