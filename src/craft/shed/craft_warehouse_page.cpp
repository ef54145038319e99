/*
 * Turns the barn counts of the shed's two type lists into columns of the spinboard and sends sale
 * commands from their buttons. update_content takes a snapshot of the held items into the two
 * sections, and the list's delegate reads only those snapshots, first for the number of columns
 * and then for each cell. A tap leads from a cell to the sale alert, from there to sell, and the
 * answer ends in on_sell_barn_success_callback, which works without the page. Other changes arrive
 * as country_state_changed, and the list is rebuilt only when a fresh snapshot differs from the
 * listed one.
 */
#include "craft/shed/craft_warehouse_page.h"

#include "core/city_utils.h"
#include "core/sell_barn.h"
#include "core/ui_utils.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/shed/craft_products_sell_alert_dlg.h"
#include "engine/craft/craft_info.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "ui_common/price_labels.h"

namespace city::craft {
namespace {

constexpr std::string_view log_prefix = "[craft] [craft_warehouse_page] ";
// Items per column. create_cell fills exactly a top and a low place, so another value needs a
// change there too.
constexpr int cell_slots_count = 2;

/// Where a column stands in its section.
struct column_position {
    bool is_first;
    bool is_last;

    std::string_view background_piece() const
    {
        // A section's only column is both first and last and takes the piece with both ends. Three
        // columns take left, center and right.
        if (is_first)
            return is_last ? "full" : "left";
        return is_last ? "right" : "center";
    }

    /// Keeps the items clear of the strip's rounded ends.
    double edge_shift() const
    {
        const double edge_offset = framework().device().is_phone ? 1 : 2;
        // Equal flags mean a lone column or an inner one, and neither moves. Of two columns on a
        // phone the first moves by 1 and the last by -1; on other devices it is 2 and -2.
        return is_first == is_last ? 0 : is_first ? edge_offset : -edge_offset;
    }
};

// A sale counts for the quests even when the page has gone by the time of the answer, so these need no page.

void on_sell_barn_success_callback(const object_info& item, amount quantity, const widget& quantity_label)
{
    // The event carries the worth of the whole sale: 3 items at 20 each count as 60.
    city_utils::fire_event("coins:sell_from_craft_shed_reward", bounded_product(item.cost_sell_game, quantity));

    // Read from the barn at the time of the answer, not worked out from the caption, so other
    // changes made meanwhile are counted too.
    const amount left = game().get_barn_items_count_by_type_name(item.type_name);
    // With some left and a label at hand, changing the caption is enough. When the last one is
    // sold, or the sale came without a label, the whole window is asked to update, since a cell
    // may have to go.
    if (left > 0 && quantity_label)
        quantity_label.set_caption(counter_text(left));
    else
        framework().notify_center().fire_event(events::metro_style_update, call_sync, 0);
    conlog("{}[on_sell_barn_success_callback] processed", log_prefix);
}

void sell(const object_info& item, amount quantity, const widget& quantity_label)
{
    // The label is captured by value because the answer may outlast the cell's code. The item is
    // captured by reference, so it has to outlive the command.
    send_sell_barn_command(item.type_id, game().room_id, quantity,
        [&item, quantity, quantity_label] { on_sell_barn_success_callback(item, quantity, quantity_label); });
}

void on_sell_all_callback(const object_info& item)
{
    // The count is taken when the player chooses to sell all, not when the alert opened. The empty
    // label sends the success callback down the path that updates the window.
    sell(item, game().get_barn_items_count_by_type_name(item.type_name), {});
}

void show_sale_alert(const object_info& item, const widget& quantity_label)
{
    // The alert gets two ways to sell: one item, which keeps the cell's label to recount it in
    // place, or everything held.
    const window alert = create_dialog(craft_products_sell_alert_dlg_name,
        sell_alert_params{
            &item, [quantity_label](const object_info& sold) { sell(sold, 1, quantity_label); }, on_sell_all_callback});
    if (!alert)
        return errlog("{}can't create craft products sell alert dialog", log_prefix);
    alert.do_modal();
}

} // namespace

int craft_warehouse_page::section::column_count() const
{
    // Rounds up, so that an odd last item gets a column: 5 items give (5 + 1) / 2 = 3 columns, and
    // no items give 0.
    return (count_of(items) + cell_slots_count - 1) / cell_slots_count;
}

void craft_warehouse_page::section::list_stored(const std::vector<std::string>& type_names)
{
    items = stored_of(type_names);
}

std::vector<craft_warehouse_page::stored_item> craft_warehouse_page::stored_of(
    const std::vector<std::string>& type_names)
{
    // Keeps the order of type_names and leaves out types with a count of zero. The steady order
    // lets follow_storage compare two snapshots with a plain ==.
    std::vector<stored_item> stored;
    for (const std::string& type_name : type_names) {
        if (const amount quantity = game().get_barn_items_count_by_type_name(type_name); quantity > 0)
            stored.push_back({type_name, quantity});
    }
    return stored;
}

bool craft_warehouse_page::lists_for_sale(const object_info& item)
{
    const game_object* shed = craft_manager::get_warehouse_object();
    if (!shed)
        return false;
    const auto& stores = shed->info().facet<craft_shed_info>();
    // The array holds pointers, so neither name list is copied. An item that the shed's lists name
    // but the barn has run out of is not for sale, as stored_of drops it.
    return std::ranges::any_of(std::array{&stores.store_materials, &stores.store_products}, [&item](const auto* names) {
        return std::ranges::any_of(
            stored_of(*names), [&item](const stored_item& stored) { return stored.name == item.type_name; });
    });
}

void craft_warehouse_page::open(game_object& shed)
{
    framework().scene_view().use_action(shed, action_show_metro_style, {.str_value = std::string(code)});
}

void craft_warehouse_page::on_init_page()
{
    load_content("craft_warehouse_page");
    const metro_style_window frame = parent_widget();
    frame.set_bevel_type(content_scroll).set_middle_panel_type(lumo_dialog_middle_panel::small);

    const list_widget spinboard(child("spinboard"));
    // Both callbacks read the sections as they stand when the list asks, so the sections must be
    // filled before the list is updated.
    spinboard.set_delegate({[this] { return m_materials.column_count() + m_products.column_count(); },
        std::bind_front(&craft_warehouse_page::create_cell, this)});
    pager_widget(child("spinboard_pager")).bind(spinboard);

    frame.child("you_have_label").hide();
    frame.child("metro_style_balance_widget").hide();
    update_content();
    for (const char* tag : {"arrow_button_left", "arrow_button_right", "spinboard_pages"})
        child(tag).set_parent(view());
    framework().notify_center().subscribe(life(), [this](const notification& event) {
        if (event.is(events::country_state_changed))
            follow_storage();
    });
}

void craft_warehouse_page::follow_storage()
{
    const game_object* shed = craft_manager::get_warehouse_object();
    if (!shed)
        return;
    const auto& stores = shed->info().facet<craft_shed_info>();
    // Names, counts and order all take part, so a changed count alone rebuilds the list. Equal
    // snapshots leave the cells untouched, as this event also comes for changes that don't concern
    // the storage.
    if (stored_of(stores.store_materials) != m_materials.items || stored_of(stores.store_products) != m_products.items)
        update_content();
}

void craft_warehouse_page::update_content()
{
    // Without a shed the sections and the list stay as they were.
    const game_object* shed = craft_manager::get_warehouse_object();
    if (!shed)
        return warnlog("{}can't update content 'cause there's not warehouse object", log_prefix);

    const auto& stores = shed->info().facet<craft_shed_info>();
    // Both sections are filled before the list is refreshed, because its delegate counts and
    // builds the columns from them.
    m_materials.list_stored(stores.store_materials);
    m_products.list_stored(stores.store_products);
    list_widget(child("spinboard")).update_content();

    const bool is_empty = m_materials.items.empty() && m_products.items.empty();
    child("info_empty_bg").set_visible(is_empty);
    if (is_empty)
        child("go_to_button").set_action([] { craft_utils::get_craft_manager().goto_any_materials_factory(); });
}

widget craft_warehouse_page::create_cell(const widget& list, int index, const rectangle& rect) const
{
    const widget column =
        list.create_child("craft_warehouse_double_cell", rect).set_tag(fmt::format("widget_{}", index));

    // One index runs through both sections. With 3 materials and 4 products there are 2 + 2
    // columns: index 3 is a product column with in_section 1, which shows products 2 and 3,
    // counted from 0.
    const bool is_material = index < m_materials.column_count();
    const section& strip = is_material ? m_materials : m_products;
    const int in_section = is_material ? index : index - m_materials.column_count();
    const stored_item* top = element_at(strip.items, in_section * cell_slots_count);
    // An index past the listed items still returns the bare column, so the list gets its widget.
    if (!top) {
        errlog("{}can't create top item cell cause there's not store item for that", log_prefix);
        return column;
    }

    const column_position position{in_section == 0, in_section == strip.column_count() - 1};
    column.child(fmt::format("{}_bg_{}", strip.name, position.background_piece())).show();
    fill_place(column.child("top_sub_cell"), top, position.edge_shift());
    // Null in the last column of a section with an odd number of items; fill_place then shows the
    // empty cell.
    fill_place(column.child("low_sub_cell"), element_at(strip.items, in_section * cell_slots_count + 1),
        position.edge_shift());
    if (position.is_first) {
        column.create_child("craft_warehouse_sections", rectangle{0, 0, rect.width, rect.height})
            .child(fmt::format("{}_sections", strip.name))
            .show();
    }
    return column;
}

void craft_warehouse_page::fill_place(const widget& place, const stored_item* item, double edge_shift)
{
    // The shifted rectangle is kept and put back after loading, so the loaded layout can't change
    // where the place stands or its size.
    const rectangle kept = place.move_by({edge_shift, 0}).rect();
    place.load_content(item ? "craft_warehouse_cell" : "craft_warehouse_empty_cell");
    place.set_rect(kept);
    // An empty place, or an item whose type isn't found, keeps the loaded layout as it is and gets
    // no sale action.
    const object_info* info = item ? find_info(item->name) : nullptr;
    if (!info)
        return;

    ui_utils::set_picture(place.child("item_texture"), info->image_path);
    place.child("caption_label").set_caption(info->description);
    const widget quantity_label = place.child("quantity_label").set_caption(counter_text(item->quantity));
    // The button and the whole cell open the same alert. The label goes along so that a single
    // sale can update this cell's count.
    for (const char* tag : {"sell_button", "cell"})
        place.child(tag).set_action([info, quantity_label] { show_sale_alert(*info, quantity_label); });

    show_sale_price(place.child("cost_sell_label"), info->cost_sell_game);
}

} // namespace city::craft
