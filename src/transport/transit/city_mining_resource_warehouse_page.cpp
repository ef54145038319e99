/*
 * Shows the contents of a transit warehouse as a scrolling board, or an explanation when there is
 * nothing in it. At start the page remembers how its layout looked, and then show_stock draws
 * whatever read_stock returns. Each country-state change reads the stock again and redraws only if
 * it differs. The board's cells are built on request from m_resources, so that vector has to be up
 * to date before the board is refreshed. Nothing is loaded or sent from here: the buttons lead to
 * the warehouse information dialog.
 */
#include "transport/transit/city_mining_resource_warehouse_page.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialog.h"
#include "engine/ui/layouts.h"
#include "engine/ui/list.h"

namespace city {

void city_mining_resource_warehouse_page::init_warehouse_page()
{
    load_content(name);
    controller().init();
    // What the layout shows, for a stock that comes back to an empty warehouse.
    m_info_caption = child("show_info_btn_label").caption();
    // This has to run before the first show_stock, which overwrites the visibility of these
    // widgets. Read later, a list hidden for an empty warehouse would be remembered as hidden by
    // the layout and would stay hidden once stock arrived.
    for (std::size_t each = 0; each < listing_tags.size(); ++each)
        m_listing_shown[each] = child(listing_tags[each]).visible();
    show_stock(read_stock());

    if (const metro_style_window host = parent_widget()) {
        for (const std::string_view hidden : {"metro_style_balance_widget", "you_have_label"})
            if (const widget found = host.find_child(hidden))
                found.hide();
    }
    if (const widget balance = find_child("city_balance_widget")) {
        balance_widget(balance.show())
            .set_composition(balance_composition::coins)
            .set_use_standart_size(false)
            .layout_controls();
        child("show_info_btn").set_action([this] { show_info_dlg(); });
    }
    // A send refused or run again, or a change from outside, may have changed the stock without a word to the page.
    framework().notify_center().subscribe(life(), [this](const notification& event) {
        // The event does not say what changed, so the stock is read again and compared by name,
        // quantity and order. An equal stock leaves the board as it is.
        if (event.is(events::country_state_changed))
            if (std::vector<resource_entry> stock = read_stock(); stock != m_resources)
                show_stock(std::move(stock));
    });
}

std::vector<city_mining_resource_warehouse_page::resource_entry> city_mining_resource_warehouse_page::read_stock() const
{
    std::vector<resource_entry> stock;
    for (const std::string& resource : controller().get_resources())
        stock.push_back({resource, resources_manager_api::get_value(resource)});
    return stock;
}

void city_mining_resource_warehouse_page::show_stock(std::vector<resource_entry> stock)
{
    // The board's callbacks read m_resources, not the argument, so it is replaced before anything
    // is drawn. m_total also outlives this call: show_info_dlg uses it to tell the dialog whether
    // the warehouse is empty.
    m_resources = std::move(stock);
    m_total = 0;
    for (const resource_entry& resource : m_resources)
        m_total += resource.quantity;
    const std::string type = controller().warehouse_type();
    const bool mining = type == "mining";
    const bool central = type == "central";

    // Emptiness goes by the sum, not by the number of entries: three resources with quantity 0
    // each still count as an empty warehouse.
    const bool is_empty = m_total == 0;
    if (const widget empty = find_child("warehouse_empty_page"); empty && is_empty) {
        empty.show();
        const widget label = empty.child("info_bevel_bg").child("info_bevel_label");
        if (mining)
            label.set_caption(tr("*CityWarehouseEmptyInfo_mining", "Empty warehouse mining"));
        else if (central)
            label.set_caption(tr("*CityWarehouseEmptyInfo_central", "Empty warehouse main"));
        if (mining)
            child("show_info_btn_label").set_caption(tr("*CityMiningGatherResources", "Gather Resources"));
        else if (central)
            child("show_info_btn_label").set_caption(tr("*CityMainDeliverMaterials", "Deliver Materials"));
    } else if (empty) {
        // The empty state put its own text on this label, so the layout's caption is put back
        // here.
        empty.hide();
        child("show_info_btn_label").set_caption(m_info_caption);
    }
    // A widget is shown only if there is stock and the layout had it visible at first, so a part
    // that the layout keeps hidden does not appear when stock arrives.
    for (std::size_t each = 0; each < listing_tags.size(); ++each)
        child(listing_tags[each]).set_visible(!is_empty && m_listing_shown[each]);
    if (is_empty)
        return;
    const list_widget board(child("resources_spinboard_top"));
    // Two resources share a column and an odd last one gets its own: 5 resources give (5 + 1) / 2
    // = 3 columns.
    board.set_delegate({.get_cell_count = [this] { return static_cast<int>((m_resources.size() + 1) / 2); },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_column(list, index, rect); }});
    board.update_content();
    child("send_button").set_action([this] { show_info_dlg(); });
    if (mining)
        child("send_label").set_caption(tr("*CityMiningSendMaterials", "Send to Tarvelund"));
    else if (central)
        child("send_label").set_caption(tr("*CityMainSellResources", "Sell Resources"));
}

widget city_mining_resource_warehouse_page::create_column(const widget& board, int index, const rectangle& rect) const
{
    const widget column = board.create_child(rect);
    framework().json_ui_manager().build_from_resource("city_transit_spinboard_cell", column);
    column.set_rect(rect).set_tag(fmt::format("{}_{}", column.tag(), index));
    // Slots are numbered from 1 across the columns: index 0 holds 1 and 2, index 2 holds 5 and 6.
    // With 5 resources number 6 has no entry, so its holder is hidden but still tagged. The entry
    // itself is at number - 1.
    const std::size_t top = 2 * static_cast<std::size_t>(index) + 1;
    for (const auto& [slot, number, prefix] :
        {std::tuple{"cell_top", top, "cell_item_top_"}, std::tuple{"cell_low", top + 1, "cell_item_low_"}}) {
        const widget holder = column.child(slot);
        if (number > m_resources.size()) {
            holder.hide().set_tag(fmt::format("{}{}", prefix, number));
            continue;
        }
        // The rectangle is saved and set again after the build, so the slot keeps the place the
        // column gave it.
        const rectangle kept = holder.rect();
        framework().json_ui_manager().build_from_resource("city_transit_spinboard_cell_item", holder);
        fill_slot(holder, m_resources[number - 1]);
        holder.set_rect(kept).set_tag(fmt::format("{}{}", prefix, number));
    }
    return column;
}

void city_mining_resource_warehouse_page::fill_slot(const widget& slot, const resource_entry& resource) const
{
    slot.child("resources_quantity").set_caption(to_text(resource.quantity));
    if (const object_info* info = framework().object_factory().get_object_info_by_type_name(resource.name)) {
        slot.child("resources_item").set_ready_progress_as_indicator().set_texture_name(info->image_path);
        slot.child("cell_label").set_caption(info->description);
    }
    // The cell layout also has loading controls, which have no use on a page that just displays
    // the stock.
    for (const std::string_view hidden : {"button_plus", "big_button_plus", "button_minus"})
        slot.child(hidden).hide();
}

void city_mining_resource_warehouse_page::show_info_dlg() const
{
    show_dialog(city_transit_warehouse_info_dlg_name,
        city_transit_warehouse_info_params{controller().warehouse_type(), m_total == 0, "warehouse_page", nullptr});
}

} // namespace city
