/*
 * Shows the goods of an order as a small grid with a tooltip that leads to the factory of a good
 * the storage does not cover. Filling the plate throws the old cells away and closes the tooltip.
 * A caller that wants the tooltip to survive a redraw therefore asks for its slot first, fills the
 * plate and then reopens it. Cells are found by tags built from their place in the order, and
 * stock is read from the game each time it is needed.
 */
#include "craft/order_board/dialog/craft_board_orders_products_cell.h"

#include "core/string_extensions.h"
#include "core/upgrade_caption.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/order_board/craft_board_order.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "ui_common/order_board_views.h"

namespace city::craft::craft_products_cell {
namespace {

using craft_utils::get_craft_manager;

// Bounds both the cells drawn and the search for an open tooltip, so the two must keep using the
// same limit.
constexpr int products_max_count = 6;
constexpr cell_grid products_grid{.columns = 2, .phone_step = {67, 60}, .tablet_step = {94, 88}};
constexpr double locked_alpha = 0.4;

std::string get_image_name_by_type_id(object_type_id type_id)
{
    const object_info* info = find_info(type_id);
    return info ? craft_utils::shop_image(*info, "_medium") : "";
}

std::string factory_name_for(object_type_id type_id)
{
    // The name is that of the required factory stage, and empty when the good has none.
    const object_info* stage = craft_manager::get_required_factory_stage_object_info(type_id);
    return stage ? stage->stage_name() : "";
}

void fill_tooltip(const window& dialog, const widget& tooltip, object_type_id type_id)
{
    const object_info* product = find_info(type_id);
    // This one answer picks both the sentence and the button's caption, so they agree: "Produced
    // on" goes with "Produce", "Need" with "Build". The button's action is the same in both cases.
    const bool can_produce = get_craft_manager().check_produce_material_requires(type_id);
    const std::string text = can_produce ? tr("*CraftProducedOn", "Produced on {factory_name}")
                                         : tr("*CraftNeedFactory", "Need {factory_name}");

    tooltip.child("tool_tip_caption").set_caption(product ? product->description : "");
    tooltip.child("tool_tip_text").set_caption(replace_field(text, "factory_name", factory_name_for(type_id)));
    tooltip.child("tool_tip_button_label")
        .set_caption(can_produce ? tr("*CityCraftProduceMsgBoxButtonLabel", "Produce")
                                 : tr("*CityCraftNeedBuildMsgBoxButtonLabel", "Build"));
    // The window and the type are captured by value, because the button is pressed long after this
    // function has returned.
    tooltip.child("tool_tip_button").set_action([dialog, type_id] {
        tutorial().fire_event("tool_tip_button:touch");
        get_craft_manager().goto_produce_factory_by_type_id(type_id);
        dialog.delay_destroy_dialog();
    });
}

void on_products_cell_pressed_tooltip(const window& dialog, const order_item& slot, const widget& cell)
{
    // A covered good needs no factory, so a tap on it only closes a tooltip that may be open at
    // another cell.
    if (game().get_barn_items_count_by_type_id(slot.item_id) >= slot.quantity)
        return hide_tool_tip(dialog);
    // No widget comes back when the tap closed the tooltip, so the tutorial event below is fired
    // only for a tap that opens it.
    const widget tooltip = toggle_tool_tip_at(dialog, cell);
    if (!tooltip)
        return;
    fill_tooltip(dialog, tooltip, slot.item_id);
    tutorial().fire_event(cell.tag() + ":touch");
}

void fill_cell(const widget& cell, const order_item& slot)
{
    const amount stored = game().get_barn_items_count_by_type_id(slot.item_id);
    // With 5 needed, a stock of 3 shows "3/5" with the 3 in red, and a stock of 8 shows "5/5". The
    // lock appears only when the stock falls short and the good cannot be produced; it hides the
    // count and dims the picture.
    const bool is_covered = stored >= slot.quantity;
    const bool is_locked = !is_covered && !get_craft_manager().check_produce_material_requires(slot.item_id);

    cell.child("widget_image")
        .set_image_name(get_image_name_by_type_id(slot.item_id))
        .set_alpha(is_locked ? locked_alpha : 1);
    cell.child("count_html_label")
        .set_caption(
            is_covered ? fmt::format("{0}/{0}", slot.quantity) : fmt::format("<red>{}</red>/{}", stored, slot.quantity))
        .set_visible(!is_locked);
    cell.child("ok_image").set_visible(is_covered);
    cell.child("lock_image").set_visible(is_locked);
}

widget cell_of(const widget& products_plate, std::size_t slot)
{
    // The tag has to match the one given in fill_products_plate.
    return products_plate.find_child(fmt::format("products_cell_{}", slot));
}

} // namespace

std::optional<std::size_t> slot_with_tool_tip(const window& dialog, const widget& products_plate)
{
    for (std::size_t slot = 0; slot < products_max_count; ++slot)
        if (const widget cell = cell_of(products_plate, slot); cell && is_tool_tip_at(dialog, cell))
            return slot;
    return std::nullopt;
}

void reopen_tool_tip(const window& dialog, const widget& products_plate, const board_order& order, std::size_t slot)
{
    const widget cell = cell_of(products_plate, slot);
    // The order may have changed since the slot was noted, so the place is checked before the
    // iterator is moved to it.
    if (!cell || slot >= order.slots.size())
        return;
    const order_item& item = *std::next(order.slots.begin(), static_cast<std::ptrdiff_t>(slot));
    if (game().get_barn_items_count_by_type_id(item.item_id) < item.quantity)
        fill_tooltip(dialog, show_tool_tip_at(dialog, cell), item.item_id);
}

void fill_products_plate(const window& dialog, const widget& products_plate, const board_order& order)
{
    const widget cells = products_plate.find_child("products_cells_plate");
    if (!cells)
        return;
    cells.remove_childs();
    // The tooltip stood beside one of the cells just removed.
    hide_tool_tip(dialog);

    int index = 0;
    for (const order_item& slot : order.slots) {
        const widget cell = products_grid.add_cell(cells, "lumo_image_button", "craft_products_bevel", index);
        cell.set_tag(fmt::format("products_cell_{}", index));
        fill_cell(cell, slot);
        // The action holds a copy of the slot, so it does not depend on the order passed in. The
        // stock is not copied and is compared anew at each press.
        cell.set_action([dialog, slot, cell] { on_products_cell_pressed_tooltip(dialog, slot, cell); });
        // Goods after the sixth get no cell.
        if (++index == products_max_count)
            break;
    }
}

} // namespace city::craft::craft_products_cell
