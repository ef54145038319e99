/*
 * Lets the player load a vehicle from the stock and send it off, for the three kinds of transport
 * in the looks table. Each stock entry keeps its full amount and what is left, while
 * m_load_resources_vector holds what is aboard and m_picked what the player asked for. Plus and
 * minus presses move amounts between stock and load, and update_dlg then redraws counts, looks,
 * progress, money and the send button. Stock changes from outside go through follow_stock, which
 * rebuilds the load from the picks. With no stock at first, an explanation is shown until some
 * arrives. Sending closes the window.
 */
#include "transport/transit/city_transit_dlg.h"

#include "core/ui_utils.h"
#include "engine/collections/airport_contracts.h"
#include "engine/collections/buff_receivers.h"
#include "engine/collections/unique_building_controller.h"
#include "engine/collections/unique_collections.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {
namespace {

using ui_utils::get_device_texture_name;

constexpr double alpha_absent_resources = 0.7;
constexpr std::string_view board_tag = "resources_spinboard_top";

// One row per vehicle kind holds the texts and widget prefix that differ between them, so most of
// the window's code has no branches on kind. The prefix selects widgets such as "main_progress" or
// "mining_progress". bar_start is the share of the bar already drawn at zero load. An empty
// full_key means that no notice is shown for a full vehicle.
constexpr std::array<transit_vehicle_look, 3> looks{{
    {.kind = transport_object_type::transit_port_object,
        .prefix = "main",
        .caption_key = "*CityTransitMainCaption",
        .caption_default = "Sell resources",
        .bar_start = 0.23,
        .shows_profit = true,
        .send_key = "*CityTransitMainButtonCaption",
        .send_default = "Sell",
        .full_key = "*CityMainFullVehicle",
        .full_default = "barge is full",
        .empty_key = "*CityEmptyVehicle_mining_trains_global",
        .empty_default = "barge is empty",
        .deliver_key = "*CityMainDeliverMaterials",
        .deliver_default = "Deliver Resources",
        .warehouse_type = "central",
        .counts_quests = true},
    {.kind = transport_object_type::transit_object,
        .prefix = "mining",
        .caption_key = "*CityTransitMinigCaption",
        .caption_default = "Send resources to Tarvelund",
        .bar_start = 0.187,
        .shows_profit = false,
        .send_key = "*CityTransitMinigButtonCaption",
        .send_default = "Send for  $ %d",
        .full_key = "*CityMiningFullVehicle",
        .full_default = "train is full",
        .empty_key = "*CityEmptyVehicle_mining_trains_transit",
        .empty_default = "train is empty",
        .deliver_key = "*CityMiningGatherResources",
        .deliver_default = "Gather Resources",
        .warehouse_type = "mining",
        .counts_quests = true},
    {.kind = transport_object_type::plane_object,
        .prefix = "plane",
        .caption_key = "*CityTransitMainCaption",
        .caption_default = "Sell resources",
        .bar_start = 0,
        .shows_profit = true,
        .send_key = "*CityTransitMainButtonCaption",
        .send_default = "Sell",
        .full_key = "",
        .full_default = "",
        .empty_key = "*CityEmptyVehicle_big_airport",
        .empty_default = "plain is empty",
        .deliver_key = "*CityMainDeliverMaterials",
        .deliver_default = "Deliver Resources",
        .warehouse_type = "central",
        .counts_quests = false},
}};

/// The plus control in its background; in a tutorial it is tagged after its resource.
widget plus_control(const widget& background)
{
    // The control is taken by position, not by tag, because setup_cell retags it in a tutorial and
    // a lookup by its layout tag would then fail.
    const auto controls = background.children();
    return controls.empty() ? widget() : controls.front();
}

std::string tagged(std::string_view prefix, std::string_view name)
{
    return fmt::format("{}_{}", prefix, name);
}

std::string cell_tag(std::string_view name, int cell)
{
    return fmt::format("{}_{}", name, cell);
}

} // namespace

// The search result is dereferenced directly, so each kind passed in must have a row in looks. A
// new kind of transport needs its row before the window can open for it.
const transit_vehicle_look& transit_look_of(transport_object_type kind)
{
    return *std::ranges::find(looks, kind, &transit_vehicle_look::kind);
}

void city_transit_dlg::on_init_dialog()
{
    if (!controller) {
        errlog("[city_transit_dlg] opened without a controller");
        return close();
    }
    if (framework().scene_view().get_tool_context().is_action_scheduled(action_send_resources)) {
        conlog("[city_transit_dlg] Skip open city_transit_dlg dialog. Action action_send_resources is in progress. ");
        return close();
    }
    const bool is_wstore = framework().device().platform_name == "wstore";
    m_buttons.emplace(static_cast<transit_quantity_owner&>(*this), is_wstore ? 300 : 100);
    if (is_wstore && is_tutorial_mode())
        mouse_wheel_scrolling_enabled = false;
    // Nearly everything below reads m_look, so it is set before the content is filled. The early
    // returns above leave it and m_buttons unset, which is why on_timer and notify_callback check
    // for them.
    m_look = &transit_look_of(controller->get_transport_object_type());
    m_vechicle_resources_capacity = vehicle.capacity;

    host().set_theme_flags(theme_flag_close);
    load_content(city_transit_dlg_name);
    host().center_dialog();
    child("caption").set_caption(tr(m_look->caption_key, m_look->caption_default));
    if (m_look->kind == transport_object_type::plane_object) {
        m_need_show_buff_info = get_unique_collection_info(airport_collection) != nullptr;
        host().set_theme_flags(theme_flag_close | theme_flag_back);
    }

    // The stock is read before the delegate is set, because the delegate counts and builds its
    // cells from m_init_resources_vector. The total gathered here also decides between the empty
    // page and the loading page below.
    read_stock();
    list_widget(child(board_tag)).set_delegate(top_spinboard_delegate());

    const widget buff = child("buff_info_btn").set_visible(m_need_show_buff_info);
    buff.set_action([this] { show_buff_info(); });
    // Without the buff button its place would stay blank, so the profit label moves to the left
    // edge.
    if (!m_need_show_buff_info) {
        const widget profit = child("profit_label");
        rectangle rect = profit.rect();
        rect.x = framework().device().is_tablet ? 32 : 10;
        profit.set_rect(rect);
    }
    if (m_quantity_resource == 0)
        show_empty_warehouse_page();
    else
        setup_loading_page();
}

void city_transit_dlg::on_post_init_dialog()
{
    if (const widget back = host().find_child("back_button"))
        back.set_action([this] { on_back(); });
}

void city_transit_dlg::on_timer(millis tick)
{
    if (m_buttons && m_look)
        m_buttons->on_timer(tick);
}

// m_send_btn tells the two states of the window apart: setup_loading_page sets it, and the empty
// page leaves it unset. Once it is set, changes go to follow_stock; until then they are checked
// for the first stock to arrive.
void city_transit_dlg::notify_callback(const notification& event)
{
    if (!event.is(events::country_state_changed) || !m_look)
        return;
    if (m_send_btn)
        return follow_stock();
    // The warehouse was empty as the window opened: once it holds something, the window loads it.
    const bool has_stock = std::ranges::any_of(m_init_resources_vector,
        [](const stock_entry& entry) { return resources_manager_api::get_value(entry.name) > 0; });
    if (!has_stock)
        return;
    child("warehouse_empty_page").hide();
    for (const std::string_view shown :
        {board_tag, std::string_view("resources_spinboard_low"), std::string_view("send_button")})
        child(shown).show();
    // read_stock appends entries and adds to the total, so both are cleared first; otherwise the
    // zero entries from the opening would remain as duplicates.
    m_init_resources_vector.clear();
    m_quantity_resource = 0;
    read_stock();
    // The loading page is set up before the board is refreshed, because building a column calls
    // update_dlg, which needs the send button and the full length of the progress bar.
    setup_loading_page();
    list_widget(child(board_tag)).update_content();
}

void city_transit_dlg::follow_stock()
{
    // The load is what the player has picked, in the order he picked it, as far as the stock and the vehicle hold it
    // now: a stock that a command took and a refusal gave back is loaded again.
    std::vector<load_entry> load;
    // Room is handed out in picking order, so earlier picks win. With capacity 50 and picks A 30
    // and B 20, a fall of A's stock to 10 loads A 10 and B 20. If the player then adds C 20 and
    // A's stock returns, A takes 30, B takes 20 and C gets nothing, though it stays picked.
    amount room = m_vechicle_resources_capacity;
    for (const load_entry& picked : m_picked) {
        const amount fits =
            std::min({picked.quantity, std::max<amount>(resources_manager_api::get_value(picked.name), 0), room});
        if (fits > 0) {
            load.push_back({picked.name, fits});
            room -= fits;
        }
    }
    // Compared before the move, since the old load is gone afterwards. The new load must be in
    // place before the loop, because loaded_resources_quantity and update_dlg read it.
    const bool is_load_changed = load != m_load_resources_vector;
    m_load_resources_vector = std::move(load);
    for (int cell = 1; cell <= static_cast<int>(m_init_resources_vector.size()); ++cell) {
        stock_entry& entry = m_init_resources_vector[cell - 1];
        const amount stock = resources_manager_api::get_value(entry.name);
        const auto found = std::ranges::find(m_load_resources_vector, entry.name, &load_entry::name);
        const amount loaded = found == m_load_resources_vector.end() ? 0 : found->quantity;
        // A cell is skipped only if its stock, its remainder and the whole load are unchanged. Any
        // change of load refreshes all the cells, since it may have filled the vehicle or made
        // room in it.
        if (stock == entry.init_quantity && stock - loaded == entry.quantity && !is_load_changed)
            continue;
        entry.init_quantity = stock;
        entry.quantity = stock - loaded;
        // update_dlg restores the available look of the other cells but not, in general, of the
        // cell it is given, so a cell that has stock again is restored here first. update_dlg can
        // still dim it.
        if (entry.quantity > 0 && loaded_resources_quantity() < m_vechicle_resources_capacity)
            set_available_look(cell);
        update_dlg(cell);
    }
}

// Copies the loaded amount of one resource into the picks after a plus or minus press. The other
// picks are left alone, so an amount that follow_stock had to cut for lack of stock is still
// remembered and can be loaded again. A resource unloaded completely is dropped from the picks, or
// the next stock change would load it again.
void city_transit_dlg::keep_as_picked(const std::string& name)
{
    const auto loaded = std::ranges::find(m_load_resources_vector, name, &load_entry::name);
    const auto picked = std::ranges::find(m_picked, name, &load_entry::name);
    if (loaded == m_load_resources_vector.end()) {
        if (picked != m_picked.end())
            m_picked.erase(picked);
    } else if (picked == m_picked.end()) {
        m_picked.push_back(*loaded);
    } else {
        picked->quantity = loaded->quantity;
    }
}

// Adds an entry for each resource this vehicle may carry, including those with no stock, so the
// board can show them and notify_callback can watch them. Both amounts start equal, meaning that
// nothing is loaded. If the station cannot be found, the names are asked for with a null station
// info.
void city_transit_dlg::read_stock()
{
    const object_info* station_info = nullptr;
    if (const game_object* station = find_object(controller->object()))
        station_info = &station->info();
    const std::vector<std::string> names =
        resources_manager_api::get_load_resources(m_look->kind, station_info, vehicle.contract_id);
    for (const std::string& name : names) {
        const amount stock = resources_manager_api::get_value(name);
        m_init_resources_vector.push_back({name, stock, stock});
        m_quantity_resource += stock;
    }
}

void city_transit_dlg::setup_loading_page()
{
    const std::string_view prefix = m_look->prefix;
    child(tagged(prefix, "progress_bg")).show();
    child(tagged(prefix, "progress_capacity_label")).set_caption(fmt::format("0/{}", m_vechicle_resources_capacity));
    const widget bar = child(tagged(prefix, "progress"));
    // The full width is measured before the bar is shrunk to 0, as update_dlg scales every later
    // width from it.
    m_all_progress_length = bar.rect().width;
    rectangle rect = bar.rect();
    rect.width = 0;
    bar.set_rect(rect);

    switch (m_look->kind) {
    case transport_object_type::transit_port_object:
        // Nothing is loaded yet, so the profit is just the cost of the trip: a send cost of 50
        // shows as -50. update_money replaces the caption as the load grows.
        child("profit_label")
            .show()
            .set_caption(format_checked(tr("*CityTransitMainProfitLabel", "Profit: {coins_icon} %d"),
                {-controller->get_send_cost(vehicle.object_id)}));
        break;
    case transport_object_type::plane_object:
        update_money();
        child("profit_label").show();
        break;
    case transport_object_type::transit_object:
        balance_widget(child("city_balance_widget").show())
            .set_composition(balance_composition::coins)
            .set_use_standart_size(false)
            .layout_controls();
        update_money();
        break;
    }

    // The button stays inactive until update_dlg finds a load. A press before then reaches
    // on_unactive_send, which explains why nothing happens.
    const widget send = m_send_btn = child(tagged(prefix, "send_resources_btn")).show().set_active(false);
    if (m_look->kind == transport_object_type::plane_object)
        send.set_action([this] { send_contract(); });
    else
        send.set_action([this] { send_resources(); });
    send.set_unactive_action([this] { on_unactive_send(); });
    // The transit_object caption contains the price, so update_money has already written it;
    // setting the plain text here would overwrite the formatted one.
    if (m_look->kind != transport_object_type::transit_object)
        child(tagged(prefix, "send_resources_label")).set_caption(tr(m_look->send_key, m_look->send_default));
    // The tutorial gets one tag for all vehicle kinds. The later code reaches the button through
    // m_send_btn, so the new tag does not affect it.
    if (is_tutorial_mode())
        send.set_tag("send_resources_btn");
}

// Leaves m_send_btn unset, which makes notify_callback go on waiting for the first stock. What is
// hidden here is what notify_callback shows again once stock arrives.
void city_transit_dlg::show_empty_warehouse_page()
{
    const widget page = child("warehouse_empty_page").show();
    page.child("info_bevel_bg")
        .child("info_bevel_label")
        .set_caption(tr("*CityWarehouseEmptyInfo_central", "Empty warehouse"));
    page.child(fmt::format("warehouse_empty_{}_progress_bg", m_look->prefix)).show();
    page.child("show_info_btn_label").set_caption(tr(m_look->deliver_key, m_look->deliver_default));
    for (const std::string_view hidden :
        {board_tag, std::string_view("resources_spinboard_low"), std::string_view("send_button")})
        child(hidden).hide();
    page.child("show_info_btn").set_action([this] {
        show_dialog(city_transit_warehouse_info_dlg_name,
            city_transit_warehouse_info_params{std::string(m_look->warehouse_type), true, "vechicle_dlg", controller});
    });
}

list_delegate city_transit_dlg::top_spinboard_delegate()
{
    return {.get_cell_count = [this] { return static_cast<int>((m_init_resources_vector.size() + 1) / 2); },
        .create_cell = [this](const widget& board, int index,
                           const rectangle& rect) { return create_column(board, index, rect); },
        .on_scroll_complete = [this] { m_buttons->on_scroll_complete(); }};
}

widget city_transit_dlg::create_column(const widget& board, int index, const rectangle& rect)
{
    const widget column = board.create_child("city_transit_spinboard_cell", rect);
    column.set_tag(fmt::format("{}_{}", column.tag(), index));
    // Cells are counted from 1, two to a column: index 0 has cells 1 and 2, index 1 has 3 and 4.
    // With an odd number of resources the last low cell has no entry and its holder is hidden.
    const int top = 2 * index + 1;
    const int low = top + 1;
    for (const auto& [slot, cell, prefix] :
        {std::tuple{"cell_top", top, "cell_item_top_"}, std::tuple{"cell_low", low, "cell_item_low_"}}) {
        const widget holder = column.child(slot);
        if (!stock_at(cell)) {
            holder.hide().set_tag(fmt::format("{}{}", prefix, cell));
            continue;
        }
        const rectangle kept = holder.rect();
        holder.load_content("city_transit_spinboard_cell_item");
        holder.set_rect(kept).set_tag(fmt::format("{}{}", prefix, cell));
        setup_cell(holder, cell);
    }
    // Runs after both slots are built and tagged, because update_dlg finds their widgets by the
    // numbered tags that setup_cell gives them. The top cell has an entry in each column the
    // delegate counts, while the low one may not.
    update_dlg(top);
    if (stock_at(low))
        update_dlg(low);
    return column;
}

void city_transit_dlg::setup_cell(const widget& item, int cell)
{
    const stock_entry& entry = *stock_at(cell);
    const object_info* info = find_info(entry.name);
    item.child("cell_label").set_caption(info ? info->description : entry.name);
    item.child("resources_quantity").set_caption(fmt::format("{}/{}", loaded_from(cell), entry.init_quantity));
    if (info)
        item.child("resources_item").set_ready_progress_as_indicator().set_texture_name(info->image_path);

    const widget plus = item.child("button_plus").show();
    item.child("button_plus_bg").show();
    const widget big_plus = item.child("big_button_plus").show();
    // The small and the big plus drive the same sum_button, so either one can be held to load and
    // released to stop.
    for (const widget& control : {plus, big_plus})
        control.set_touch_action([this, cell] { m_buttons->sum_button.press(cell); }).set_release_action([this] {
            m_buttons->sum_button.reset(true);
        });
    const widget minus = item.child("button_minus").hide();
    item.child("button_minus_bg").hide();
    minus.set_touch_action([this, cell] { m_buttons->minus_button.press(cell); }).set_release_action([this] {
        m_buttons->minus_button.reset(true);
    });

    // The numbered tags, such as "button_minus_3", let the update methods find a cell's widgets
    // from the whole window. The lookups by plain layout name above must come first, since these
    // widgets no longer carry those names afterwards.
    for (const std::string_view name :
        {"resources_quantity", "cell_image_bg", "button_plus_bg", "button_minus_bg", "button_minus"})
        item.child(name).set_tag(cell_tag(name, cell));
    if (is_tutorial_mode()) {
        plus.set_tag("load_btn_tutorial_" + entry.name);
        big_plus.set_tag("tutorial_cell_" + entry.name);
    }
    // Comes after the tagging, because set_unavailable_look searches for the numbered tags.
    if (entry.quantity == 0)
        set_unavailable_look(cell);
}

// Takes a cell number counted from 1 and gives null outside the stock, so cell 0 or the missing
// partner of an odd last cell is a normal input. The pointer is into the vector and does not
// survive the vector being refilled.
const city_transit_dlg::stock_entry* city_transit_dlg::stock_at(int cell) const
{
    return cell >= 1 && cell <= static_cast<int>(m_init_resources_vector.size()) ? &m_init_resources_vector[cell - 1]
                                                                                 : nullptr;
}

// The loaded amount is derived from the stock entry, not looked up in the load: 120 in stock with
// 90 left means 30 loaded. Whoever changes entry.quantity must therefore change
// m_load_resources_vector by the same amount.
amount city_transit_dlg::loaded_from(int cell) const
{
    const stock_entry* entry = stock_at(cell);
    return entry ? entry->init_quantity - entry->quantity : 0;
}

amount city_transit_dlg::loaded_resources_quantity() const
{
    amount total = 0;
    for (const load_entry& entry : m_load_resources_vector)
        total += entry.quantity;
    return total;
}

amount city_transit_dlg::quantity_left(int cell) const
{
    const stock_entry* entry = stock_at(cell);
    return entry ? entry->quantity : 0;
}

bool city_transit_dlg::is_manual_scroll() const
{
    return list_widget(child(board_tag)).is_manual_scroll();
}

bool city_transit_dlg::is_tutorial() const
{
    return is_tutorial_mode();
}

// Silent for a kind whose row has no text for a full vehicle, as with the plane.
void city_transit_dlg::show_full_notice()
{
    if (!m_look->full_key.empty())
        show_notice(m_look->full_key, m_look->full_default);
}

void city_transit_dlg::show_notice(std::string_view key, std::string_view default_text) const
{
    framework().dialogs().show_msgbox_ex_dlg(
        tr("*CityTransitErrorCaption", "error"), tr(key, default_text), "", {}, tr("*CityOKButton", "OK"));
}

// Moves at most add_value from a cell's stock into the load, limited by what is left and by the
// free room. With capacity 100, 80 loaded, 50 left in the cell and add_value 30, the room is 20
// and so 20 are loaded.
void city_transit_dlg::plus_resources_item(int cell, amount add_value)
{
    if (loaded_resources_quantity() == m_vechicle_resources_capacity)
        return;
    stock_entry* entry = cell >= 1 && cell <= static_cast<int>(m_init_resources_vector.size())
        ? &m_init_resources_vector[cell - 1]
        : nullptr;
    if (!entry)
        return;
    // Fired before the check for an exhausted cell, so a touch counts for the tutorial even when
    // that cell has nothing left to load. A full vehicle returns earlier and fires nothing.
    tutorial().fire_event("load_resources_btn_tutorial:touch", 1);
    if (entry->quantity == 0)
        return;
    const amount room = m_vechicle_resources_capacity - loaded_resources_quantity();
    // In a tutorial one tap loads all that fits.
    const amount loaded =
        is_tutorial_mode() ? std::min(entry->quantity, room) : std::min({add_value, entry->quantity, room});
    const auto found = std::ranges::find(m_load_resources_vector, entry->name, &load_entry::name);
    if (found == m_load_resources_vector.end())
        m_load_resources_vector.push_back({entry->name, loaded});
    else
        found->quantity += loaded;
    // Stock and load are both settled before keep_as_picked copies the new amount and update_dlg
    // redraws from them.
    entry->quantity -= loaded;
    keep_as_picked(entry->name);
    update_dlg(cell);
}

void city_transit_dlg::minus_resources_item(int cell, amount dec_value)
{
    const stock_entry* stock = stock_at(cell);
    const auto found = stock ? std::ranges::find(m_load_resources_vector, stock->name, &load_entry::name)
                             : m_load_resources_vector.end();
    if (found == m_load_resources_vector.end())
        return conlog("[city_transit_dlg] error: not loading resources");
    // No more can be taken off than is loaded: with 30 aboard, a step of 50 unloads 30. The entry
    // is then erased instead of being kept at zero, because an empty vector is what makes the send
    // button inactive and the send methods stop.
    const amount unloaded = std::min(dec_value, found->quantity);
    if (unloaded == found->quantity)
        m_load_resources_vector.erase(found);
    else
        found->quantity -= unloaded;
    m_init_resources_vector[cell - 1].quantity += unloaded;
    keep_as_picked(stock->name);
    update_dlg(cell);
}

// Redraws everything that depends on the load after one cell has changed. Widgets of cells are
// looked up with a check, because the loop covers the whole stock, and while the first column is
// being built the later ones have no widgets yet.
void city_transit_dlg::update_dlg(int cell)
{
    const stock_entry* entry = stock_at(cell);
    if (!entry)
        return;
    const amount loaded = loaded_resources_quantity();
    if (const widget count = find_child(cell_tag("resources_quantity", cell)))
        count.set_caption(fmt::format("{}/{}", loaded_from(cell), entry->init_quantity));
    if (entry->quantity == 0)
        set_unavailable_look(cell);
    // A full vehicle dims all the cells, even those with stock left. Otherwise the other cells
    // with stock become available again, which matters when unloading has just made room. The
    // given cell is left out, so a look set for it elsewhere, such as by set_plus_look, is kept.
    for (int other = 1; other <= static_cast<int>(m_init_resources_vector.size()); ++other)
        if (loaded >= m_vechicle_resources_capacity)
            set_unavailable_look(other);
        else if (other != cell && m_init_resources_vector[other - 1].quantity > 0)
            set_available_look(other);
    const bool has_load = loaded_from(cell) > 0;
    for (const std::string_view minus : {"button_minus", "button_minus_bg"})
        if (const widget control = find_child(cell_tag(minus, cell)))
            control.set_visible(has_load);
    // Unloading gives the cell stock and room again, so while minus alone is held its plus is
    // shown as available; the loop above has skipped it.
    if (m_buttons->minus_button.is_pressed && !m_buttons->sum_button.is_pressed)
        set_available_look(cell);

    const std::string_view prefix = m_look->prefix;
    child(tagged(prefix, "progress_capacity_label"))
        .set_caption(fmt::format("{}/{}", loaded, m_vechicle_resources_capacity));
    // A capacity of 0 is kept out of the division and gives an empty bar.
    const double fill = m_vechicle_resources_capacity > 0
        ? static_cast<double>(loaded) / static_cast<double>(m_vechicle_resources_capacity)
        : 0;
    const widget bar = child(tagged(prefix, "progress"));
    rectangle rect = bar.rect();
    // The bar starts at bar_start and the load fills the rest. With a length of 400 and a
    // bar_start of 0.23, an empty vehicle shows 92, a half-full one 400 * (0.23 + 0.77 * 0.5) =
    // 246, and a full one 400.
    rect.width = m_vechicle_resources_capacity > 0
        ? m_all_progress_length * (m_look->bar_start + (1 - m_look->bar_start) * fill)
        : 0;
    bar.set_rect(rect);
    update_money();
    m_send_btn.set_active(!m_load_resources_vector.empty());
}

void city_transit_dlg::set_unavailable_look(int cell)
{
    if (const widget background = find_child(cell_tag("button_plus_bg", cell)))
        plus_control(background).set_texture_name(get_device_texture_name("transit_button_plus_02"));
    if (const widget background = find_child(cell_tag("cell_image_bg", cell)))
        background.set_alpha(alpha_absent_resources);
}

void city_transit_dlg::set_available_look(int cell)
{
    if (const widget background = find_child(cell_tag("button_plus_bg", cell)))
        plus_control(background).set_texture_name(get_device_texture_name("transit_button_plus_00"));
    if (const widget background = find_child(cell_tag("cell_image_bg", cell)))
        background.set_alpha(1);
}

// A look other than available changes just the button's texture; the brightness of the cell image
// stays as the last available or unavailable look left it.
void city_transit_dlg::set_plus_look(int cell, plus_look look)
{
    if (look == plus_look::available)
        return set_available_look(cell);
    if (const widget background = find_child(cell_tag("button_plus_bg", cell)))
        plus_control(background).set_texture_name(get_device_texture_name("transit_button_plus_01"));
}

// Adds up the load's pick and send costs and writes the caption for the vehicle kind. For 10 units
// with a pick cost of 7 and a send cost of 2, picked is 70 and carried is 20. With a trip cost of
// 30, the port shows a profit of 70 - 30 = 40, while the train shows a price of 30 + 20 = 50.
// Resources without object info add nothing.
void city_transit_dlg::update_money()
{
    const auto& factory = framework().object_factory();
    amount picked = 0;
    amount carried = 0;
    for (const load_entry& entry : m_load_resources_vector)
        if (const object_info* info = factory.get_object_info_by_type_name(entry.name)) {
            picked += info->facet<transit_info>().pick_cost * entry.quantity;
            carried += info->facet<transit_info>().send_cost * entry.quantity;
        }
    const std::string profit_format = tr("*CityTransitMainProfitLabel", "Profit: {coins_icon} %d");
    switch (m_look->kind) {
    case transport_object_type::transit_port_object:
        child("profit_label")
            .set_caption(format_checked(profit_format, {picked - controller->get_send_cost(vehicle.object_id)}));
        break;
    case transport_object_type::transit_object:
        m_send_cost_mining_resources = controller->get_send_cost(vehicle.object_id) + carried;
        child(tagged(m_look->prefix, "send_resources_label"))
            .set_caption(format_checked(tr(m_look->send_key, m_look->send_default), {m_send_cost_mining_resources}));
        break;
    case transport_object_type::plane_object: {
        // Here the costs are asked for by contract id, not by vehicle object id as in the other
        // two cases. The sum is a double for the buff calculation, which is applied only if the
        // contract names a buff section and the building controller exists.
        double profit = static_cast<double>(
            picked - controller->get_send_cost(vehicle.contract_id) + controller->get_pick_cost(vehicle.contract_id));
        const object_info* contract = factory.get_object_info_by_type_id(vehicle.contract_id);
        const std::string section = contract ? contract->facet<airport_contract_info>().buff_section_name : "";
        if (const unique_building_controller* buffs = get_unique_building_controller(); buffs && !section.empty())
            profit = buffs->increase_airport_contract_productivity(profit, section);
        child("profit_label").set_caption(format_checked(profit_format, {static_cast<amount>(profit)}));
        break;
    }
    }
}

// Writes the load as type ids with quantities, such as "12:30,15:20", the form that both ways of
// sending pass on. A resource without object info has no type id and is left out.
std::string city_transit_dlg::resources_string() const
{
    std::vector<std::string> pieces;
    for (const load_entry& entry : m_load_resources_vector)
        if (const object_info* info = find_info(entry.name))
            pieces.push_back(fmt::format("{}:{}", info->type_id, entry.quantity));
    return join(pieces, ",");
}

void city_transit_dlg::send_resources()
{
    tutorial().fire_event("send_resources_btn_action:touch", 1);
    if (m_load_resources_vector.empty())
        return conlog("[city_transit_dlg] error: list send resources is empty");
    // The station is looked up again at the moment of sending, since it may have gone while the
    // window was open.
    game_object* station = find_object(controller->object());
    if (!station)
        return errlog("[city_transit_dlg] the station {} has gone", controller->object());
    // The trip's rules say whether it goes: short of the coins that the train's fee or the barge's trip takes, the shop
    // is the way on and the window stays with its load.
    const rule_verdict verdict = framework().cmd_processor().dry_run(vorn_send_resources_command(
        station->id(), vehicle.object_id, controller->get_vehicle_place(vehicle.object_id), resources_string()));
    if (verdict.is_refused_as(refusal_kind::money_short)) {
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_coins);
        return;
    }
    if (!verdict)
        return conlog("[city_transit_dlg] the trip is refused: {}", verdict.reason);

    const bool schedule = framework().windows().get_all_modal_dialog_tags().size() == 1;
    callback on_success;
    // The callback holds the controller weakly, because the window is closed right after the
    // action is handed over and the controller may be gone by the time it succeeds. It is set only
    // when other modal dialogs are open besides one, the case in which the action is not
    // scheduled.
    if (!schedule)
        on_success = [weak = std::weak_ptr(controller)] {
            if (const auto alive = weak.lock())
                alive->update_context();
        };
    // These repeat the vehicle, place and load that the dry run was asked about, so the action
    // sends what the rules have just accepted.
    vorn_action_params params;
    params.int_value = vehicle.object_id;
    params.subobject = controller->get_vehicle_place(vehicle.object_id);
    params.str_value = resources_string();
    // What the send counts for the quests comes with its command.
    framework().scene_view().get_tool_context().use_action(
        *station, action_send_resources, params, std::move(on_success), [] {}, schedule);
    end_after_send();
}

// The plane's counterpart of send_resources: the controller sends the contract with the load, with
// no dry run and no scene action in this method.
void city_transit_dlg::send_contract()
{
    if (m_load_resources_vector.empty())
        return conlog("[city_transit_dlg] error: list send resources is empty");
    controller->send_contract(vehicle.contract_id, resources_string());
    end_after_send();
}

void city_transit_dlg::end_after_send()
{
    if (is_tutorial_mode())
        framework().windows().close_all_modals();
    else
        close();
}

// The button can be inactive for lack of a load, and the notice is shown only in that case.
void city_transit_dlg::on_unactive_send()
{
    if (m_load_resources_vector.empty())
        show_notice(m_look->empty_key, m_look->empty_default);
}

void city_transit_dlg::show_buff_info() const
{
    const object_info* contract = framework().object_factory().get_object_info_by_type_id(vehicle.contract_id);
    if (contract && !contract->type_name.empty())
        show_airport_contract_buff_info_dlg(contract->type_name);
}

// The kind and the station are copied before close, so that nothing is read from the window after
// it has been closed. For a plane the airport's dialog then opens with "load", provided the
// airport still exists; for other kinds the window just closes.
void city_transit_dlg::on_back()
{
    const auto kind = m_look->kind;
    const object_id station = controller->object();
    close();
    if (kind == transport_object_type::plane_object)
        if (const game_object* airport = find_object(station))
            show_metro_style_dialog(*airport, "load");
}

} // namespace city
