/*
 * Fills the two plates that describe the selected order: one with rewards, equipment and buttons,
 * the other with the remaining cooldown. The equipment cells are built anew each time the first
 * plate is shown, and each carries a tag made of a common prefix and its place. Those tags are how
 * an open tooltip is found before a redraw and put back beside the new cell after it.
 */
#include "military/orders/board/order_plates.h"

#include "core/string_extensions.h"
#include "engine/collections/unique_building_controller.h"
#include "engine/collections/unique_collections.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "military/military_order_baff_info_params.h"
#include "military/orders/board/equipment_obstacles.h"
#include "military/orders/board/equipment_tool_tip.h"
#include "military/orders/commands/military_cancel_order_cmd.h"
#include "military/orders/commands/military_skip_cooldown_cmd.h"
#include "military/orders/military_tutorial.h"
#include "support/containers.h"
#include "ui_common/conveyor/small_image.h"
#include "ui_common/order_board_views.h"

namespace city::military {
namespace {

// Slots beyond this number get no cell, and the search for an open tooltip stops at the same
// limit.
constexpr int max_equipment_cells = 6;
constexpr double locked_image_alpha = 0.4;
constexpr cell_grid plain_grid{.columns = 2, .phone_step = {67, 60}, .tablet_step = {94, 88}};
constexpr cell_grid collection_grid{.columns = 2, .phone_step = {67, 56}, .tablet_step = {94, 88}};

constexpr std::string_view equipment_cell_tag = "technics_cell_";

widget cells_plate(const window& dialog)
{
    return dialog.child("technics_cells_plate");
}

// The item's picture is set only if its type is known; the count is written in either case.
void fill_equipment_cell(const widget& cell, const military_order_slot& slot)
{
    const widget image = cell.child("technics_image");
    const widget count = cell.child("count_html_label");
    if (const object_info* item = find_info(slot.item_id))
        conveyor::set_small_image(image, *item);

    // With enough in storage the count is plain and the cell is done. With 3 held of 5 it reads
    // "<red>3</red>/5", the held part in red.
    if (slot.missing() == 0) {
        cell.child("ok_image").show();
        count.set_caption(fmt::format("{}/{}", slot.held(), slot.quantity));
        return;
    }
    count.set_caption(fmt::format("<red>{}</red>/{}", slot.held(), slot.quantity));
    // A missing prototype is shown by a lock over a faded picture in place of the count, since the
    // item cannot be produced before the prototype is there.
    if (need_prototype(equipment_obstacles(slot.item_id).contract)) {
        cell.child("lock_image").show();
        image.set_alpha(locked_image_alpha);
        count.hide();
    }
}

// The old cells go first and the tooltip is hidden with them, as it would otherwise stand beside a
// cell that no longer exists.
void set_technics(const window& dialog, const military_order& order)
{
    const widget plate = cells_plate(dialog).remove_childs();
    hide_tool_tip(dialog);

    const cell_grid& grid = has_military_collection() ? collection_grid : plain_grid;
    callback tap_last_cell;
    for (int index = 0; index < std::min(count_of(order.slots), max_equipment_cells); ++index) {
        const military_order_slot slot = order.slots[index];
        const widget cell = grid.add_cell(plate, "lumo_image_button", "city_technics_bevel", index);
        // The action copies the window, the cell and the slot, because the loop's own variables
        // are gone by the time of the tap. After the loop this variable still holds the action of
        // the last cell.
        tap_last_cell = [=] { toggle_tool_tip(dialog, cell, slot); };
        cell.set_tag(fmt::format("{}{}", equipment_cell_tag, index)).set_action(tap_last_cell);
        fill_equipment_cell(cell, slot);
    }
    // The second tutorial opens the tooltip of the last cell by itself, through the same path as a
    // tap. An order without slots leaves the callback unset, and nothing is called.
    if (is_second_tutor_active())
        call_if_set(tap_last_cell);
}

void draw_buff_line(const window& dialog, const military_order& order)
{
    const unique_building_controller* bonuses = get_unique_building_controller();
    // Without the controller of unique buildings the line shows a bonus of 0.
    const double percent = bonuses ? bonuses->get_military_points_bonus() : 0;
    dialog.child("increase_points_label")
        .set_caption(replace_field(tr("*CityMilitaryIncreasePointCaption", "+{points}%"), "points", percent));
    dialog.child("collection_info_button").set_action([order] {
        show_dialog(military_order_baff_info_dlg_name, military_order_baff_info_params{order});
    });
}

} // namespace

void show_technics_plate(const window& dialog, int index, const military_order& order)
{
    dialog.child("selected_points_label").set_caption("+" + to_text(order.military_points));
    dialog.child("selected_exp_label").set_caption("+" + to_text(order.exp));
    dialog.child("delete_button").set_visible(offers_cancel_order(index));
    set_technics(dialog, order);
    dialog.child("technics_plate").show();
    if (has_military_collection())
        draw_buff_line(dialog, order);
}

std::optional<std::size_t> equipment_with_tool_tip(const window& dialog)
{
    return cell_with_tool_tip(dialog, cells_plate(dialog), equipment_cell_tag, max_equipment_cells);
}

// The place was noted before a redraw, so it is checked against the slots of the order as it is
// now.
void reopen_equipment_tool_tip(const window& dialog, const military_order& order, std::size_t place)
{
    if (place < order.slots.size())
        reopen_tool_tip(
            dialog, cells_plate(dialog).find_child(fmt::format("{}{}", equipment_cell_tag, place)), order.slots[place]);
}

void show_waiting_plate(const window& dialog, int index, const military_order& order, millis cooldown_time)
{
    update_waiting_time(dialog, order, cooldown_time);
    dialog.child("force_button").set_active(offers_skip_cooldown(index));
    dialog.child("waiting_plate").show();
}

void update_waiting_time(const window& dialog, const military_order& order, millis cooldown_time)
{
    // The clamp keeps the label within the cooldown: with a cooldown of 60000 ms, a time of -500
    // shows as 0 and one of 75000 as 60000.
    dialog.child("waiting_time_label").set_time(to_seconds(std::clamp<millis>(order.time(), 0, cooldown_time)));
}

bool has_military_collection()
{
    return get_unique_collection_info(military_base_collection) != nullptr;
}

} // namespace city::military
