/*
 * Shows the stored toys as a paged list of two-row columns and sells them through a modal window.
 * list_stored fills exists_store_items when the page opens, and the list's delegate reads it for
 * the number of columns and the content of each cell. After that, country state notifications
 * update the counts in place and redraw the list if one has changed. The sale functions take only
 * the toy's info.
 */
#include "events/workshops/christmas_warehouse_page.h"

#include "core/sell_barn.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/list.h"
#include "events/workshops/christmas_warehouse_capacity.h"
#include "support/containers.h"
#include "ui_common/price_labels.h"

namespace city::new_year {
namespace {

constexpr int page_cell_count = 3;
constexpr int cell_slots_count = 2;
constexpr int screen_items = page_cell_count * cell_slots_count;

/// The clan room's windows refresh what they show of the storage on it.
constexpr event_name room_update_event{"city_neighborhood_provider_id", "city_neighborhood_room_update_event_id"};

// A sale goes on when the page has gone by the time of the answer, so these need no page.

void sell(const object_info& toy, amount quantity)
{
    // The handler captures nothing, so it can still run after the page is destroyed. The event
    // goes out with call_sync.
    send_sell_barn_command(toy.type_id, game().room_id, quantity,
        [] { framework().notify_center().fire_event(room_update_event, call_sync, 0); });
}

void sell_one(const object_info& toy)
{
    sell(toy, 1);
}

// The count is read when the sale is made, so it covers what the storage holds then, which may
// differ from the number in the cell.
void sell_all(const object_info& toy)
{
    sell(toy, game().get_barn_items_count_by_type_name(toy.type_name));
}

void show_sale_alert(const object_info& toy)
{
    const window alert = create_dialog(ui_toys_sell_alert_dlg_name, sell_alert_params{&toy, sell_one, sell_all});
    if (!alert)
        return errlog("[{}] can't create ui_toys_sell_alert_dlg", christmas_warehouse_page::name);
    alert.do_modal();
}

} // namespace

// Full screens give three columns each, and the rest adds one column per item up to three, because
// the top row fills first. For 8 types that is 3 + 2 = 5 columns; for 4 types it is 0 + 3 = 3.
int christmas_warehouse_page::column_count(int stored_types)
{
    return stored_types / screen_items * page_cell_count + std::min(stored_types % screen_items, page_cell_count);
}

// Each full screen before the column skips six items, not three, because its bottom row is filled
// too. Column 4 is the second one on the second screen: 6 + 1 = 7.
int christmas_warehouse_page::top_item_index(int column)
{
    return column / page_cell_count * screen_items + column % page_cell_count;
}

void christmas_warehouse_page::on_init_page()
{
    load_content("christmas_warehouse_page");
    const metro_style_window frame = parent_widget();
    frame.set_middle_panel_type(lumo_dialog_middle_panel::small);
    if (const widget spinboard = find_child("spinboard")) {
        // The delegate reads exists_store_items whenever the list asks, so it can be set while the
        // items are still empty; list_stored at the end fills them and updates the list.
        list_widget(spinboard).set_delegate({[this] { return column_count(count_of(exists_store_items)); },
            std::bind_front(&christmas_warehouse_page::create_cell, this)});
        pager_widget(child("spinboard_pager")).bind(list_widget(spinboard));
    }
    frame.set_balance_type(balance_composition::coins_and_gold);

    list_stored();
}

void christmas_warehouse_page::notify_callback(const notification& event)
{
    if (!event.is(events::country_state_changed))
        return;
    // The page keeps the kinds that it listed as it opened, and follows their counts.
    bool is_changed = false;
    for (store_item& item : exists_store_items) {
        const amount stored = game().get_barn_items_count_by_type_name(item.name);
        // Stores the new count and compares the old one in a single step. The |= doesn't
        // short-circuit, so every item is updated even after a change has been found. A type that
        // is sold out stays listed with 0.
        is_changed |= std::exchange(item.quantity, stored) != stored;
    }
    if (const widget spinboard = find_child("spinboard"); spinboard && is_changed) {
        const list_widget list(spinboard);
        // The page number has to be read before update_content rebuilds the list, so that the
        // player stays on the same screen.
        const int shown_page = list.active_page();
        list.update_content().set_active_page(shown_page);
    }
}

void christmas_warehouse_page::list_stored()
{
    // Cleared first, so a page without an object shows an empty list.
    exists_store_items.clear();
    if (const game_object* warehouse = get_object())
        exists_store_items = stored_toys(warehouse->info());
    if (const widget spinboard = find_child("spinboard"))
        list_widget(spinboard).update_content();
}

widget christmas_warehouse_page::create_cell(const widget& list, int index, const rectangle& rect) const
{
    const widget column =
        list.create_child("christmas_warehouse_double_cell", rect).set_tag(fmt::format("widget_{}", index));
    const int top = top_item_index(index);
    fill_sub_cell(column.child("top_sub_cell"), top);
    // The last screen may lack bottom items. With 4 types, column 0 holds items 0 and 3, while
    // column 1 holds item 1 and its lower slot stays unfilled.
    if (const int low = top + page_cell_count; low < count_of(exists_store_items))
        fill_sub_cell(column.child("low_sub_cell"), low);
    return column;
}

void christmas_warehouse_page::fill_sub_cell(const widget& place, int item_index) const
{
    // The slot's rectangle is saved and set again, so the loaded layout can't shift or resize it
    // within the column.
    const rectangle kept = place.rect();
    place.load_content("christmas_warehouse_cell");
    place.set_rect(kept);
    const store_item* item = element_at(exists_store_items, item_index);
    const object_info* toy = item ? find_info(item->name) : nullptr;
    if (!toy)
        return;
    ui_utils::set_picture(place.child("store_item_texture"), toy->image_path);
    place.child("caption_label").set_caption(toy->description);
    place.child("quantity_label").set_caption(sale_counter_text(item->quantity));
    show_sale_price(place.child("cost_sell_label"), toy->cost_sell_game);
    // The action captures the toy's info rather than the item, because item points into
    // exists_store_items, which list_stored clears and refills.
    place.child("sell_button").set_action([toy] { show_sale_alert(*toy); });
}

} // namespace city::new_year
