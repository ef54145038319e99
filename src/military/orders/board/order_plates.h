#pragma once

#include "engine/military/military_order.h"
#include "engine/ui/window.h"

#include <cstddef>
#include <optional>

/// The plates beside the orders, which tell about the selected one.
namespace city::military {

/// The rewards, the equipment and the buttons; the deletion is offered where its rule would take it.
void show_technics_plate(const window& dialog, int index, const military_order& order);
/// The place of the equipment beside whose cell the tooltip stands open.
std::optional<std::size_t> equipment_with_tool_tip(const window& dialog);
/// Opens the tooltip again beside the equipment at that place, unless the storage now holds enough of it.
void reopen_equipment_tool_tip(const window& dialog, const military_order& order, std::size_t place);
/// The cooldown, and the button that skips it: offered where the skip's rule would take it, short gold aside.
void show_waiting_plate(const window& dialog, int index, const military_order& order, millis cooldown_time);
void update_waiting_time(const window& dialog, const military_order& order, millis cooldown_time);

/// With the collection of unique buildings the board has a line for their bonus, and a layout of its own.
bool has_military_collection();

} // namespace city::military
