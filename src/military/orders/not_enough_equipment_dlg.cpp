/*
 * Shows the equipment that an order lacks and the price for all of it. read_order takes both from
 * the board into the fields and the fill methods draw from those, so it has to run first, on
 * opening and at each change of state. The purchase goes through a confirmation box, which is
 * handed the callback that completes the order.
 */
#include "military/orders/not_enough_equipment_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/military/military_board.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "military/orders/order_messages.h"
#include "ui_common/conveyor/small_image.h"
#include "ui_common/price_labels.h"

namespace city::military {
namespace {

constexpr int max_cnt_cells = 6;
constexpr double phone_cell_width = 64;
constexpr double tablet_cell_width = 86;
constexpr double cell_gap = 4;

} // namespace

dialog_init_arg not_enough_equipment_dlg::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

void not_enough_equipment_dlg::on_init_dialog()
{
    // Without an index, or an order at it, the window closes before its layout is loaded and
    // m_is_filled stays false.
    if (!read_order())
        return close();

    bind_action("on_button_buy_action", [this] { on_button_buy_action(); });
    host().set_theme_flags(theme_flag_none);
    load_content("not_enough_equipment_dlg");
    host().center_dialog();
    child("not_enough_equipment_dlg_title").set_caption(get_order_title(*order_index));
    fill_strip();
    fill_buy_label();
    // Set last, so that a notification arriving earlier does not write to widgets that are not
    // there yet.
    m_is_filled = true;
}

void not_enough_equipment_dlg::notify_callback(const notification& event)
{
    // A refusal, a command run again or a change from outside that moves the storage moves what the order lacks.
    if (event.is(events::country_state_changed) && m_is_filled && read_order()) {
        fill_strip();
        fill_buy_label();
    }
}

bool not_enough_equipment_dlg::read_order()
{
    const military_order* order = order_index ? find_military_order(*order_index) : nullptr;
    // Leaves before the fields are touched, so the last price and items remain.
    if (!order)
        return false;
    m_price = order->missing_price();
    m_missing.clear();
    for (const military_order_slot& slot : order->slots)
        if (const object_info* item = find_info(slot.item_id); item && slot.missing() > 0)
            m_missing.push_back({item, slot.missing()});
    return true;
}

void not_enough_equipment_dlg::fill_strip()
{
    // Kinds beyond the sixth get no cell, while the price still comes from the whole order.
    const int count = std::min(count_of(m_missing), max_cnt_cells);
    const double cell_width = framework().device().is_tablet ? tablet_cell_width : phone_cell_width;
    // Every cell has a gap on both sides: three phone cells take 3 * (64 + 4) + 4 = 208.
    const double width = count * (cell_width + cell_gap) + cell_gap;
    const auto fill_cell = [this](int index, const widget& cell) {
        const missing_item& item = m_missing[index];
        conveyor::set_small_image(cell.child("widget_image"), *item.info);
        cell.child("widget_label").set_caption("x" + to_text(item.count));
    };

    const list_widget strip(child("spinboard"));
    // Centres the strip and rounds down to a whole unit: in a view 401 wide, 208 starts at 96. The
    // layout's height on the screen is kept.
    strip.set_width(width).set_position({std::floor(view().rect().width / 2 - width / 2), strip.rect().y});
    strip.set_visible_count(count)
        .set_delegate(cells_from(
            "not_enough_equipment_item_cell", [count] { return count; }, fill_cell))
        .update_content();
}

void not_enough_equipment_dlg::fill_buy_label() const
{
    const std::string text = tr("*CityMilitaryBuyForButtonIconTBText", "Buy for {tb_icon}{tb_value}");
    show_tarvbucks_text(
        child("label_btn_buy"), replace_field(text, "tb_value", framework().formats().format_digit_grouping(m_price)));
}

void not_enough_equipment_dlg::on_button_buy_action() const
{
    // The callback is copied out of the window, which closes below while the box may still call
    // it.
    const auto complete_order = [start = before_complete_cmd_cb] { call_if_set(start); };
    ui_utils::show_buy_for_tarvbucks_dialog(
        m_price, complete_order, {}, tr("*CityMilitaryEquipment", "Military Equipment"));
    close();
}

} // namespace city::military
