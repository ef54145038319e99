#pragma once

#include "engine/ui/window.h"

#include <cstddef>
#include <optional>
#include <string_view>

/// What the boards of orders look like, whoever's orders they hold. How they move is in order_animations.h.
namespace city {

/// Rows of cells that start at the place of their layout and run to the right and down.
struct cell_grid {
    widget add_cell(const widget& plate, std::string_view type, std::string_view layout, int index) const;

    int columns = 1;
    vector2 phone_step;
    vector2 tablet_step;
};

constexpr cell_grid order_cells_grid{.columns = 3, .phone_step = {99, 84}, .tablet_step = {144, 126}};

enum class cell_state {
    open,     ///< It shows the order's name and rewards.
    watch,    ///< It waits out a cooldown.
    progress, ///< The next order is awaited from the server.
};

// A cell that only says why it has no order is left as it is.

void set_cell_state(const widget& cell, cell_state state);
void set_cell_selected(const widget& cell, bool is_selected);

/// Shows the window's tooltip to the left of an item's cell, for the caller to fill. A second tap on the same cell
/// hides it again, and the handle is then dead.
widget toggle_tool_tip_at(const widget& dialog, const widget& cell);
/// Whether the window's tooltip stands open beside that cell.
bool is_tool_tip_at(const widget& dialog, const widget& cell);
/// Shows the window's tooltip beside the cell, for the caller to fill, whether or not it stood there already.
widget show_tool_tip_at(const widget& dialog, const widget& cell);
/// Which of a plate's item cells, tagged `prefix` and their place below `count`, the window's tooltip stands beside.
std::optional<std::size_t> cell_with_tool_tip(
    const widget& dialog, const widget& plate, std::string_view prefix, std::size_t count);
void hide_tool_tip(const widget& dialog);

/// Orders come from the server. `on_closed` runs however the player dismisses the box.
window show_orders_need_internet_message(const callback& on_closed = {});

} // namespace city
