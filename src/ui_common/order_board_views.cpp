/*
 * Places an order board's cells, switches their pictures and moves the window's tooltip between
 * them. The tooltip is found by its tag, and no record is kept of the cell it belongs to. That is
 * worked out by comparing its rectangle with the one `left_of` gives for a cell, so showing and
 * testing must share that function.
 */
#include "ui_common/order_board_views.h"

#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layouts.h"

namespace city {
namespace {

constexpr std::string_view tool_tip_tag = "tool_tip_bevel";
constexpr double overlap_with_cell = 4;

widget create_from_layout(const widget& parent, std::string_view type, std::string_view layout)
{
    const widget created = framework().json_ui_manager().create_widget(parent, type);
    created.load_content(layout);
    return created;
}

// The result is relative to the dialog, and its right edge reaches 4 units into the cell. For a
// 200 by 180 tooltip and a 90 by 80 cell, the corner is offset from the cell's by 4 - 200 = -196
// and (90 - 40) / 2 - 40 = -15.
rectangle left_of(const widget& cell, vector2 size, const widget& dialog)
{
    const rectangle beside = cell.screen_rect();
    const double rise = (size.y / 2 - beside.height / 2) / 2 - beside.height / 2;
    const vector2 corner = vector2(beside) - vector2(dialog.screen_rect()) + vector2(overlap_with_cell - size.x, rise);
    return {corner.x, corner.y, size.x, size.y};
}

/// The window's tooltip, made the first time it is asked for.
widget tool_tip_of(const widget& dialog)
{
    const widget tool_tip = dialog.find_child(tool_tip_tag);
    return tool_tip ? tool_tip : create_from_layout(dialog, "lumo_image_button", tool_tip_tag);
}

} // namespace

// Index 0 stays where the layout puts it. With three columns and a step of {99, 84}, index 4 moves
// by {99, -84}. `columns` is a divisor and must not be 0.
widget cell_grid::add_cell(const widget& plate, std::string_view type, std::string_view layout, int index) const
{
    const vector2 step = framework().device().is_tablet ? tablet_step : phone_step;
    return create_from_layout(plate, type, layout).move_by(step * vector2(index % columns, -(index / columns)));
}

void set_cell_state(const widget& cell, cell_state state)
{
    cell.find_child("data_cell_image").set_visible(state == cell_state::open);
    cell.find_child("lock_image").set_visible(state == cell_state::watch);
    cell.find_child("circular_progress").set_visible(state == cell_state::progress);
}

void set_cell_selected(const widget& cell, bool is_selected)
{
    using enum lumo_substrate_color_type;
    cell.find_child("unselected_cell_image").set_color_type(is_selected ? blue : grey);
}

bool is_tool_tip_at(const widget& dialog, const widget& cell)
{
    // The match is exact: if the caller resizes the tooltip while filling it, a second tap may
    // show it again instead of hiding it.
    const widget tool_tip = dialog.find_child(tool_tip_tag);
    return tool_tip && cell && tool_tip.visible() && tool_tip.rect() == left_of(cell, size_of(tool_tip.rect()), dialog);
}

widget show_tool_tip_at(const widget& dialog, const widget& cell)
{
    const widget tool_tip = tool_tip_of(dialog);
    tool_tip.set_rect(left_of(cell, size_of(tool_tip.rect()), dialog)).show();
    return tool_tip;
}

widget toggle_tool_tip_at(const widget& dialog, const widget& cell)
{
    if (is_tool_tip_at(dialog, cell)) {
        hide_tool_tip(dialog);
        return widget();
    }
    return show_tool_tip_at(dialog, cell);
}

void hide_tool_tip(const widget& dialog)
{
    dialog.find_child(tool_tip_tag).hide();
}

window show_orders_need_internet_message(const callback& on_closed)
{
    return framework().dialogs().show_message_box({.type = message_box_server_error,
        .dlg_title = tr("*CityServerRespondErrorTitle", "Error"),
        .dlg_text = tr("*CityMilitaryOrdersNeedsInternet", "No internet connection"),
        .on_ok_callback = on_closed,
        .on_close_callback = on_closed});
}

} // namespace city
