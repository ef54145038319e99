#pragma once

#include "engine/ui/widget.h"

namespace city::military {

/// Rows of cells that start at the place of their layout and run to the right and down.
struct cell_grid {
    widget add_cell(const widget& plate, std::string_view type, std::string_view layout, int index) const;

    int columns = 1;
    vector2 phone_step;
    vector2 tablet_step;
};

} // namespace city::military
