#pragma once

#include "engine/ui/widget.h"

#include <functional>
#include <string>
#include <vector>

namespace city {

/// What a spinboard or table asks for its cells. Indices are 0-based.
struct list_delegate {
    std::function<int()> get_cell_count;
    /// Makes the cell as a child of the list. It may give none, and is then asked again on the next turn.
    std::function<widget(const widget& list, int index, const rectangle& rect)> create_cell;
    /// Runs after every move of the scroll position by a drag.
    callback on_scroll;
    /// False: a drag on the list does not move it, and goes on to the list around it. Without it the player drags
    /// the list.
    std::function<bool()> allow_manual_scroll;
    /// Of a table whose cells have heights of their own: one height per cell, in order. With it the table knows where
    /// each cell stands before the cell is made, and can make its cells only as they come into view.
    std::function<std::vector<double>()> get_cells_cy;
    /// Runs when the player lets go of a list that he has dragged.
    callback on_scroll_complete;
};

/// The usual delegate: every cell is built from one layout and handed to `init_cell`.
list_delegate cells_from(
    std::string layout, std::function<int()> get_cell_count, std::function<void(int, const widget&)> init_cell);

} // namespace city
