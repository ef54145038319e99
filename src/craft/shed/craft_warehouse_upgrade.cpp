/*
 * Shows how many places the shed's next stage adds and, on a tablet, sets the upgrade cell's
 * buttons side by side.
 */
#include "craft/shed/craft_warehouse_upgrade.h"

#include "engine/craft/craft_info.h"
#include "engine/engine.h"
#include "engine/platform/device.h"

namespace city::craft {
namespace {

constexpr double button_width = 117;
constexpr double button_y = 6;
constexpr double column_gap = 4;
constexpr double counter_offset = 0.5;

} // namespace

craft_warehouse_upgrade::craft_warehouse_upgrade()
    : common_upgrade_panel(
          {.layout = "craft_warehouse_upgrade", .moves_construction_list = true, .sets_middle_panel = true})
{
}

void craft_warehouse_upgrade::fill_next_stage(const object_info& next)
{
    fill_after_half_widgets(next);
    // Only the gain is shown, not the new total: going from 50 to 75 places reads as 25 with a
    // plus.
    const amount added =
        next.facet<craft_shed_info>().shed_capacity - curr_object_info->facet<craft_shed_info>().shed_capacity;
    set_property_widget("shed_capacity_widget", {added, "+"});
}

void craft_warehouse_upgrade_cell::upgrade_cell()
{
    if (framework().device().is_tablet)
        place_buttons_in_columns();
    fit_to_device();
}

void craft_warehouse_upgrade_cell::place_buttons_in_columns() const
{
    // The two buttons meet around the cell's middle with the gap between them. In a cell 300 wide
    // the left one spans 31 to 148 and the right one 152 to 269.
    const button_place left{(cell_width() - column_gap) / 2 - button_width, button_y, button_width};
    const button_place right{(cell_width() + column_gap) / 2, button_y, button_width};
    // Apply and buy share the right place, and the counter is placed between the two calls.
    place_button("apply_button", right);
    place_counter(counter_offset);
    place_button("buy_button", right);
    place_button("ask_button", left);
}

} // namespace city::craft
