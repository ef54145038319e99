/*
 * Runs a sale window for one stored item, drawing its picture, count and prices from the live game
 * state. Opening, a single sale and a change of the country's state all lead to update_dialog,
 * which reads the count afresh instead of keeping one. The selling itself is left to the two
 * callbacks from the opener.
 */
#include "ui_common/sell_alert_dlg.h"

#include "core/string_extensions.h"
#include "engine/events.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_info.h"
#include "engine/platform/strings.h"

namespace city {

std::string sale_counter_text(amount count)
{
    // The first letter is Cyrillic.
    return replace_field(tr("*CityNewYearChestCounter", "х{value}"), "value", count);
}

std::string sale_price_text(amount coins)
{
    return replace_field(tr("*CityNewYearChestGoldPrice", "{tb_icon} {value}"), "value", coins);
}

void sell_alert_dlg::on_init_dialog()
{
    load_content(m_look.layout);
    host().set_theme_flags(theme_flag_none).center_dialog();
    child("close_button").set_action([this] { on_close_button_action(); });
    // A button without an item or a callback is inactive, which is why sell_one and sell_all use
    // both without testing them.
    child("sell_one_button").set_active(obj_info && sell_one_callback).set_action([this] { sell_one(); });
    child("sell_all_button").set_active(obj_info && sell_all_callback).set_action([this] { sell_all(); });
    update_dialog();
}

void sell_alert_dlg::update_dialog() const
{
    if (!obj_info)
        return;
    child("product_icon").set_texture_name(obj_info->shop_image_path);
    const amount count = game().get_barn_items_count_by_type_name(obj_info->type_name);
    // Nothing left to sell ends the window. This is how it closes after sell_one has taken the
    // last unit.
    if (count <= 0)
        return close();

    child("obj_counter").set_caption(sale_counter_text(count));
    // Three units at 50 coins give 150 here, while the label for one unit shows 50.
    child("sell_all_coins_label").set_caption(sale_price_text(bounded_product(count, obj_info->cost_sell_game)));
    child("sell_one_coins_label").set_caption(sale_price_text(obj_info->cost_sell_game));
    child("sell_description")
        .set_caption(replace_field(
            tr(m_look.description_key, m_look.description_default), m_look.description_field, obj_info->description));
}

void sell_alert_dlg::sell_one() const
{
    sell_one_callback(*obj_info);
    // The callback runs first, so the redraw reads the count that the sale has left.
    update_dialog();
}

void sell_alert_dlg::sell_all() const
{
    sell_all_callback(*obj_info);
    close();
}

void sell_alert_dlg::notify_callback(const notification& event)
{
    // It redraws only: what empties the storage meanwhile, such as a contract that a refusal may still take back, does
    // not end the window.
    if (event.is(events::country_state_changed) && obj_info &&
        game().get_barn_items_count_by_type_name(obj_info->type_name) > 0)
        update_dialog();
}

bool sell_alert_dlg::on_end_dialog()
{
    call_if_set(on_close_callback);
    return true;
}

} // namespace city
