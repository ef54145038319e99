/*
 * Builds the widgets that can stand in a position of the order grid: an order, a wait for one, a
 * missing factory or a level not yet reached. They share one frame helper, which places the cell
 * and tags it by its index, so a cell can be found whatever it shows. An order cell is created and
 * then filled by the same function that later refreshes it; the badge is chosen at creation alone.
 */
#include "craft/order_board/dialog/craft_board_orders_cell.h"

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/order_board/craft_board_order_checks.h"
#include "craft/order_board/craft_board_orders_manager.h"
#include "engine/engine.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "ui_common/order_board_views.h"

namespace city::craft {

std::string reward_caption(std::optional<amount> quantity)
{
    // An order without such a reward shows "+0".
    return "+" + framework().formats().format_digit_grouping(quantity.value_or(0));
}

namespace craft_board_orders_cell {
namespace {

constexpr std::string_view order_layout = "city_craft_order_bevel";
constexpr std::string_view network_error_tag = "craft_orders_network_error_box";

widget setup_cell_frame(std::string_view layout, const widget& parent, int index)
{
    return order_cells_grid.add_cell(parent, "lumo_image_button", layout, index).set_tag(to_text(index));
}

/// Empty for an order that needs none.
std::string_view badge_of(const board_order& order, const craft_orders_manager& board)
{
    // The lightning marks a stimulating order or one whose goods cannot be produced now, and it
    // wins over the plain ready icon. A ready order whose goods cannot be produced thus gets the
    // lightning's complete variant, while an unready, ordinary, producible one gets no badge.
    const bool is_ready = check_order_fully_completed(order);
    if (is_stimulating_order(order) || !board.check_produce_material_requires_for_order(order))
        return is_ready ? "bageWithLightningComplete" : "bageWithLightning";
    return is_ready ? "order_icon_2" : "";
}

void show_network_error_message()
{
    // The tag is put on the box when it opens, so further taps find it on the desktop and do not
    // stack more boxes.
    if (!ui_utils::is_on_desktop(network_error_tag))
        show_orders_need_internet_message().set_tag(network_error_tag);
}

void show_order_in_progress_message()
{
    framework().dialogs().show_message_box({.dlg_title = tr("*CityWarning", "Warning!"),
        .dlg_text = tr("*CityCraftOrdersBeingFormed", "Order is being formed.")});
}

} // namespace

widget create_board_order_cell(const widget& parent, const board_order& order, int index,
    const selection_callback& on_cell_selected, const craft_orders_manager& board)
{
    const widget cell = setup_cell_frame(order_layout, parent, index);
    // Caption and action come from the refresh function, so a new cell and a refreshed one cannot
    // differ in them.
    update_board_order_cell(cell, order, index, on_cell_selected, board);

    const std::string_view badge = badge_of(order, board);
    cell.find_child("data_cell_image")
        .find_child("type_image")
        .set_visible(!badge.empty())
        .set_image_name(badge.empty() ? "" : ui_utils::get_texture_name(badge));
    return cell;
}

void update_board_order_cell(const widget& cell, const board_order& order, int index,
    const selection_callback& on_cell_selected, const craft_orders_manager& board)
{
    const widget data = cell.find_child("data_cell_image");
    // A cell without the order's data child is left untouched, its action included.
    if (!data)
        return;
    data.child("order_caption_label").set_caption(board.get_order_name_by_id(order.name));
    data.child("coins_label").set_caption(reward_caption(order.coins));
    data.child("exp_label").set_caption(reward_caption(order.exp));
    // The action outlives this call, so it copies the callback and the index. Without a callback
    // the cell keeps the action it had.
    if (on_cell_selected)
        cell.set_action([on_cell_selected, index] { on_cell_selected(index); });
}

widget create_empty_order_cell(const widget& parent, int index, bool has_error)
{
    // Both cases share the order layout and differ only in the message a tap brings, so a change
    // of the error state needs the cell to be created again.
    return setup_cell_frame(order_layout, parent, index)
        .set_action(has_error ? show_network_error_message : show_order_in_progress_message);
}

widget create_need_build_factory_cell(const widget& parent, int index)
{
    const widget cell = setup_cell_frame("city_craft_order_need_build_factory_stub", parent, index);
    cell.child("rank_label").set_caption(tr("*CityCraftNeedBuildFactoryAlert", "Need build factory"));
    // The hub is looked up at the tap, so the action keeps no reference to it or to the board.
    cell.child("build_button").set_action([] { craft_utils::get_craft_manager().goto_any_materials_factory(); });
    return cell;
}

widget create_inaccessible_order_cell(const widget& parent, int index, const craft_orders_manager& board)
{
    const widget cell = setup_cell_frame("city_craft_order_stub_bevel", parent, index);
    // A position beyond the configured levels gets an empty caption instead of a level.
    const int* level = element_at(board.get_level_by_cells_config(), index);
    cell.child("rank_label")
        .set_caption(level ? replace_field(tr("*CityCraftNeededLevel", "Needed level {level}"), "level", *level) : "");
    return cell;
}

} // namespace craft_board_orders_cell
} // namespace city::craft
