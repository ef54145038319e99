#pragma once

#include "engine/military/military_order.h"
#include "engine/ui/window.h"

/// The plates beside the orders, which tell about the selected one.
namespace city::military {

/// The rewards, the equipment and the buttons.
void show_technics_plate(const window& dialog, const military_order& order);
/// The cooldown, and the button that skips it.
void show_waiting_plate(const window& dialog, const military_order& order, millis cooldown_time);
void update_waiting_time(const window& dialog, const military_order& order, millis cooldown_time);

/// With the collection of unique buildings the board has a line for their bonus, and a layout of its own.
bool has_military_collection();

} // namespace city::military
