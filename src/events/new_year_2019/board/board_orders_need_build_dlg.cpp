/*
 * Lists the missing toys and sells the completion of the order at the price it was opened with.
 * The shipping button asks for consent to spend, consent sends the command, and the answer goes
 * first to the board and then to this window, which closes.
 */
#include "events/new_year_2019/board/board_orders_need_build_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "events/new_year_2019/board/new_year_2019_commands.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_sounds.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "support/containers.h"

namespace city::new_year {
namespace {

constexpr double phone_cell_offset = 66;
constexpr double tablet_cell_offset = 88;
/// The list is laid out for this many cells.
constexpr int reference_cells = 6;

} // namespace

void board_orders_need_build_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    bind_delegate("spinboard_delegate",
        cells_from(
            "board_orders_need_build_cell", [this] { return need_build_vector ? count_of(*need_build_vector) : 0; },
            [this](int index, const widget& cell) {
                // The list asks for as many cells as the vector has entries, so the index is
                // within range here.
                const need_build_entry& entry = need_build_vector->at(static_cast<std::size_t>(index));
                cell.set_tag(fmt::format("widget_{}", index));
                if (const object_info* info = find_info(entry.type_name))
                    ui_utils::set_picture(cell.child("item_texture"), info->image_path);
                cell.child("quantity").set_caption(fmt::format("x{}", entry.quantity));
            }));
    load_content(board_orders_need_build_dlg_name);
    host().center_dialog();
    // Without the vector there is nothing to sell. The check must stay ahead of fit_list, which
    // dereferences it unconditionally.
    if (!need_build_vector)
        return close();

    child("order_name").set_caption(tr("*CityNewYear2019BoardOrdersName", "Santa's order"));
    child("description_label")
        .set_caption(tr("*CityNewYear2019BoardOrdersFastComplete", "To complete this order you need to build:"));
    fit_list();
    child("shipping_label")
        .set_caption(replace_fields(tr("*CityNewYear2019BoardOrdersShippingForTB", "Shipping for {tb_icon} {tb_value}"),
            {{"tb_value", cost_order}}));
    child("shipping_order").set_action([this] { ship(); });
}

/// Narrowed to its cells, and kept in the middle.
void board_orders_need_build_dlg::fit_list() const
{
    const double offset = framework().device().is_phone ? phone_cell_offset : tablet_cell_offset;
    // On a phone two cells give (6 - 2) * 66 = 264: the list becomes 264 narrower and moves right
    // by 132, which keeps its centre. Seven cells give -66, so it widens by 66 and moves left by
    // 33.
    const double shrink = (reference_cells - count_of(*need_build_vector)) * offset;
    const list_widget list(child("spinboard"));
    rectangle rect = list.rect();
    rect.width -= shrink;
    rect.x += shrink / 2;
    list.set_rect(rect);
    list.update_content();
}

// Declining closes this window without telling the board. Agreeing keeps it open until the command
// is answered.
void board_orders_need_build_dlg::ship()
{
    framework().dialogs().ask_to_spend_tarvbucks({
        .product = tr("*CityNewYear2019SantaOrder", "Santa's order"),
        .price = cost_order,
        .ok_callback = guard([this] { buy(); }),
        .no_callback = guard([this] { close(); }),
    });
}

void board_orders_need_build_dlg::buy()
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        return;
    // The board hears of the answer even when this window has gone.
    const auto answered = [update = m_update_board_order_cb, own = guard([this](bool completed) {
        if (completed)
            new_year_2019_sounds::play_sample("sending_order");
        close();
    })](bool completed) {
        if (update)
            update(completed);
        own(completed);
    };
    // Both outcomes run the same lambda and differ only in the flag, so the window closes after a
    // refusal too.
    new_year2019_commands::send_room_board_buy_completion(
        manager->get_new_year_board_name(), cost_order, [answered] { answered(true); },
        [answered] { answered(false); });
}

} // namespace city::new_year
