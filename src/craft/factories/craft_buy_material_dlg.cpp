/*
 * Shows the missing materials with their price and passes the purchase on to the action its opener
 * supplied. Opening records the layout's sizes, then fills the list, writes the price and fits the
 * widths, in that order because fitting reads the width that filling has set. A change of the
 * country's state runs the same steps again if the list differs. The button leads through a
 * confirmation to the opener's action, and from then on a waiting flag stops refreshes and further
 * taps until the dialog closes.
 */
#include "craft/factories/craft_buy_material_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "craft/craft_utils.h"
#include "engine/events.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "ui_common/boxes/object_info_box.h"

namespace city::craft {

using craft_utils::center_in;

void craft_buy_material_dlg::on_init_dialog()
{
    load_content("craft_buy_material_dlg");
    host().set_theme_flags(theme_flag_close);

    child("caption").set_caption(tr("*CraftBuyCaption", "Buy"));
    child("description").set_caption(tr("*CraftBuyMissingItems", "Buy the missing items?"));
    // Both sizes are taken before the first fill, which widens the list and the window. Each
    // refill starts from them, so the window can also shrink when fewer materials are missing.
    m_layout_cell = child("material_spinboard").rect();
    m_layout_width = view().rect().width;
    fill_material_list();
    child("buy_material_button").set_action([this] { confirm(); });
    show_price();
    fit_to_width();
    host().center_dialog();
}

void craft_buy_material_dlg::notify_callback(const notification& event)
{
    // Once the player has agreed, the opener's own command changes the storage, and the window is about to end.
    if (!event.is(events::country_state_changed) || !missing_now || m_is_waiting_for_opener)
        return;
    missing_materials missing = missing_now();
    // An unchanged list leaves the shown price alone as well; a price that has moved by itself is
    // dealt with when the player confirms.
    if (missing == missing_material_vector)
        return;
    missing_material_vector = std::move(missing);
    buy_cost = price_now ? price_now() : price_of(missing_material_vector);
    fill_material_list();
    show_price();
    fit_to_width();
    host().center_dialog();
}

/// The layout's list is one cell wide. It grows, and the window with it, until every material shows at once.
void craft_buy_material_dlg::fill_material_list()
{
    const list_widget list(child("material_spinboard"));
    const int count = count_of(missing_material_vector);
    const rectangle cell = m_layout_cell;
    // For a cell of 100 by 120 the margin is 20: three materials make a list 300 wide in a window
    // of at least 340, or of the layout's width if that is greater.
    const double margin = std::abs(cell.width - cell.height);

    list.set_width(cell.width * count);
    view().set_width(std::max(m_layout_width, list.rect().width + 2 * margin));
    center_in(list, view().rect().width);
    // The count is captured by value while the cells read the vector, so every change of
    // missing_material_vector needs a new call of this method.
    list.set_delegate({[count] { return count; }, std::bind_front(&craft_buy_material_dlg::create_cell, this)})
        .set_visible_count(count)
        .update_content();
}

widget craft_buy_material_dlg::create_cell(const widget& list, int index, const rectangle& rect) const
{
    const missing_material& material = *element_at(missing_material_vector, index);
    const widget cell = list.create_child("craft_buy_material_cell", rect);
    cell.set_tag(fmt::format("craft_buy_material_cell_{}", index));
    center_in(cell.child("cell_parent"), rect.width);
    cell.child("material_quantity").set_caption(fmt::format("x{}", material.quantity));

    // A type name without info still gets its cell and quantity, but no picture and no info
    // button.
    const object_info* info = find_info(material.type_name);
    cell.child("info_button").set_visible(info != nullptr);
    if (info) {
        ui_utils::set_picture(cell.child("material_texture"), craft_utils::shop_image(*info, "_medium"));
        cell.child("info_button").set_action([info] {
            show_dialog(clans_competitions_object_info_msgbox, object_info_msgbox_params{.m_object_info = info});
        });
    }
    return cell;
}

void craft_buy_material_dlg::fit_to_width() const
{
    const double width = view().rect().width;
    const widget caption = child("caption");
    const widget description = child("description");
    // The left inset is repeated on the right, and the close button keeps its room: with x = 10, a
    // width of 340 and a button area of 40, the caption gets 280.
    caption.set_width(width - 2 * caption.rect().x - child("close_button_area").rect().width);
    description.set_width(width - 2 * description.rect().x);
    center_in(child("buy_material_button"), width);
}

void craft_buy_material_dlg::show_price() const
{
    child("buy_material_button_label")
        .set_caption(replace_field(tr("*CraftBuyMaterial", "Buy for {tb_value} {tb_icon}"), "tb_value", buy_cost));
}

void craft_buy_material_dlg::confirm()
{
    // The window stays open until the server has answered; another tap meanwhile must not buy again.
    if (m_is_waiting_for_opener)
        return;
    const callback buy = guard([this] { run_action(); });
    const std::string product = tr("*CityCraftEquipment", "Missing Goods");
    if (!price_now)
        return ui_utils::show_buy_for_tarvbucks_dialog(buy_cost, buy, {}, product);
    const auto show_risen = guard([this] {
        buy_cost = price_now();
        show_price();
    });
    ui_utils::show_buy_at_shown_price(buy_cost, guard_or(buy_cost, price_now), buy, show_risen, product);
}

void craft_buy_material_dlg::run_action()
{
    if (!on_action_callback)
        return;
    // Set before the call, so that a state change raised inside the action already finds it.
    // Nothing here resets it, as each of the three callbacks closes the window.
    m_is_waiting_for_opener = true;
    const callback end = guard([this] { close(); });
    on_action_callback({end, end, end});
}

} // namespace city::craft
