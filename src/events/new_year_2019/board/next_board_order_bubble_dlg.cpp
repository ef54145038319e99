/*
 * Shows a preview of the board's second order as a table with one row per pair. `follow_board`
 * copies that order out of the manager into `next_order` and has the table update, and the
 * delegate bound in `on_init_dialog` takes the row count and the rows from this copy. A slot shows
 * its picture only when the order's `v` lists its position.
 */
#include "events/new_year_2019/board/next_board_order_bubble_dlg.h"

#include "core/ui_utils.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/ui/list.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "support/containers.h"

namespace city::new_year {
namespace {

constexpr int pair_quantity = 3;
constexpr int slot_quantity = 2;
constexpr std::string_view placeholder = "info_quest";

/// Revealed positions run pair by pair over three pairs of two slots, from 0.
std::int64_t visible_idx(std::int64_t pair, std::int64_t slot)
{
    // Both arguments count from 1: pair 2, slot 1 gives 2 * 1 + 0 = 2, and the last position, pair
    // 3, slot 2, gives 5.
    return slot_quantity * (pair - 1) + (slot - 1);
}

} // namespace

void next_board_order_bubble_dlg::on_init_dialog()
{
    bind_delegate("next_slot_table_delegate",
        cells_from(
            "next_board_order_slot", [this] { return row_count(); },
            [this](int index, const widget& row) { fill_row(index, row); }));
    load_content(next_board_order_bubble_dlg_name);
}

void next_board_order_bubble_dlg::follow_board()
{
    // The preview shows the board's second place as it stands now: a refused shift brings the next order back.
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        return;
    const room_board_orders orders = manager->get_room_board_orders().get_data();
    // The constant is a place counted from 1, hence the subtraction.
    const room_board_order* next = element_at(orders, ny_2019_room_board_orders::second_order_idx - 1);
    // Without a second order the copy is emptied, so the table drops what it showed before and
    // falls back to placeholders.
    next_order = next ? *next : room_board_order();
    list_widget(child("next_slot_table")).update_content();
}

int next_board_order_bubble_dlg::row_count() const
{
    // An order without pairs still gets three rows, whose slots show placeholders only.
    return next_order.p && !next_order.p->empty() ? count_of(*next_order.p) : pair_quantity;
}

void next_board_order_bubble_dlg::fill_row(int index, const widget& row) const
{
    row.set_tag(fmt::format("widget_{}", index));
    const std::int64_t pair = index + 1;
    const board_pair* data = next_order.pair(pair);
    for (std::int64_t slot = 1; slot <= slot_quantity; ++slot) {
        const widget slot_widget = row.child(fmt::format("slot_it_{}_bg", slot));
        const board_slot* slot_data = data ? next_order.slot(pair, slot) : nullptr;
        const bool revealed = slot_data && next_order.v && contains(*next_order.v, visible_idx(pair, slot));
        // An item without an object info is treated like a hidden slot, so picture and placeholder
        // never show together.
        const object_info* info = revealed ? find_info(slot_data->it) : nullptr;
        const widget image = slot_widget.child("item_texture");
        image.set_visible(info != nullptr);
        slot_widget.child(placeholder).set_visible(info == nullptr);
        if (info)
            ui_utils::set_picture(image, info->image_path).set_alpha(0.5);
    }
}

void next_board_order_bubble_dlg::notify_callback(const notification& event)
{
    vrblog("general", "[next_board_order_bubble_dlg] {} {}", event.provider_id, event.event_id);
}

} // namespace city::new_year
