/*
 * Creates a cell on a plate, loads its layout and shifts it to its position in the grid.
 */
#include "military/orders/board/cell_grid.h"

#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/ui/layouts.h"

namespace city::military {

widget cell_grid::add_cell(const widget& plate, std::string_view type, std::string_view layout, int index) const
{
    const widget cell = framework().json_ui_manager().create_widget(plate, type);
    cell.load_content(layout);
    const vector2 step = framework().device().is_tablet ? tablet_step : phone_step;
    // With 4 columns, index 5 lands in column 1 of row 1, one step right and one down. The column
    // count must not be 0, as it divides the index.
    return cell.move_by(step * vector2(index % columns, -(index / columns)));
}

} // namespace city::military
