/*
 * Runs timed sales from the opening of their window to the purchase. The opener makes a controller
 * from the config and keeps it in one map by sale id; the controller builds the cells, whose
 * buttons schedule a "buy_sale_sets" command. That command finds the controller again by id,
 * checks the whole purchase, and only then takes the gold and hands out the items. Each change of
 * the country's state makes the controllers work out the shop's refusals anew and refresh their
 * cells. Callbacks carry the sale's id instead of a pointer, because reopening a finished sale
 * replaces its controller.
 */
#include "engine/offers/sale_controller.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/map/map_field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/effects.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layouts.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::string_view buy_command = "buy_sale_sets";
constexpr amount first_expansion_width = 11;
constexpr amount expansion_step = 2;

// Any other kind, an empty one included, becomes st_unknown; the sale still loads and runs.
vorn_sale_type sale_type_of(std::string_view kind)
{
    if (kind == "materials")
        return vorn_sale_type::st_materials_found;
    if (kind == "expands")
        return vorn_sale_type::st_expands_only;
    if (kind == "objects")
        return vorn_sale_type::st_objects_only;
    return vorn_sale_type::st_unknown;
}

/// The running sales' controllers, made when the sale's window is first asked for.
struct sale_controllers {
    // The subscription to state changes is made with this lifetime, since its callback refers to
    // the map below.
    lifetime life;
    // Ordered by id, which lets the registration below read the highest running id from the last
    // entry. Finished controllers stay here until their window is asked for again.
    std::map<std::int64_t, std::unique_ptr<sale_controller>> running;
};

struct materials_sales {
    static constexpr std::string_view section = "materials_sales";
    explicit materials_sales(json_view source) : sales(source["sales"]) {}
    json_view sales;
};

// The first sale with the id wins. Without the config section or a match the view is empty, which
// the opener takes as "no such sale".
json_view sale_config(std::int64_t sale_id)
{
    const auto* config = framework().object_factory().config<materials_sales>();
    if (config)
        for (const json_view sale : config->sales.elements())
            if (sale["id"].integer() == sale_id)
                return sale;
    return {};
}

// All or nothing: "0,2" gives {0, 2}, while "0,,2", "1x" or "-1" gives an empty list, which the
// command refuses.
std::vector<int> read_sets(std::string_view text)
{
    std::vector<int> sets;
    for (const std::string& piece : split_keeping_empty(text, ',')) {
        char* end = nullptr;
        const long set = std::strtol(piece.c_str(), &end, 10);
        // The test for an empty piece is needed because strtol reads no digits there and stops at
        // the terminator, which would pass as a 0.
        if (piece.empty() || *end != '\0' || set < 0 || set > std::numeric_limits<int>::max())
            return {};
        sets.push_back(static_cast<int>(set));
    }
    return sets;
}

/// The materials sale that the id names, where its controller runs and it is not finished; null for any other.
/// "sale_id=ID:materials_sale" and the rules share it.
sale_controller* find_running_sale(std::string_view sale_id)
{
    const std::optional<std::int64_t> id = to_exact_integer(sale_id);
    sale_controller* sale = id ? find_sale_controller(*id) : nullptr;
    return sale && !sale->is_finished() ? sale : nullptr;
}

/// The sale's window sends it: a cell's buy button while `is_active` holds for its set (or the sale sells many times),
/// the buy-all button of a single set, and the group buy of the selection.
vorn_cmd_local_status buy_sale_sets(const command_params& params, local_state& state, delegate_obj_info&)
{
    // Every check comes before the first change to the state, so a refused purchase takes no gold
    // and gives nothing.
    sale_controller* sale = find_running_sale(params.text("sale_id"));
    if (!sale)
        fail("no running sale {}", params.text("sale_id"));
    const std::vector<int> sets = read_sets(params.text("sets"));
    if (sets.empty())
        fail("no sets to buy of sale {}", params.text("sale_id"));
    // A cell's buy button and the buy-all button send one set; several go together only as the group buy.
    if (sets.size() > 1 && !sale->is_group_buy_offered(static_cast<int>(sets.size())))
        fail("sale {} sells no group of {} sets", params.text("sale_id"), sets.size());
    amount price = 0;
    // A set named twice would be charged twice but delivered once, because the price is summed
    // over the list and the items are handed out by membership in this set.
    std::set<int> named;
    for (const int set : sets)
        if (!named.insert(set).second)
            fail("set {} of sale {} is named twice", set, params.text("sale_id"));
    for (const int set : sets) {
        // The range must be checked before the price is asked for: get_new_set_price answers 0 for
        // an index outside the sale.
        if (set < 0 || set >= sale->get_set_count() || !sale->is_active(set))
            fail("set {} of sale {} cannot be bought", set, params.text("sale_id"));
        price += sale->get_new_set_price(set);
    }
    // The shop's verdict is read from the state as it stands, not from the window's copy of it: a purchase run again
    // behind a refusal meets the field as the refusal left it, before the window has heard of the change.
    for (const auto& item : sale->get_items())
        if (named.contains(item->sale_index))
            if (const std::optional<int> error = sale_item_error(*item))
                fail("the shop refuses {}: {}", item->shop_item.object_type, *error);
    if (state.gold < price)
        fail("not enough gold for sale {}", params.text("sale_id"));
    state.gold -= price;
    for (const auto& item : sale->get_items()) {
        if (!named.contains(item->sale_index))
            continue;
        const object_info* info = find_info(item->shop_item.object_type);
        // An unknown type gets an empty expansion_info, so the branch below can read its fields
        // either way. The const reference keeps that temporary alive.
        const auto& expansion = info ? info->facet<expansion_info>() : expansion_info(json_view());
        // An item with a width and a room widens the field at once; everything else, unknown types
        // included, goes to the barn in its quantity.
        if (info && expansion.size_x && !info->accessible_rooms.empty()) {
            // Must stay the same room that sale_item_error checks, or the width would be tested in
            // one room and set in another.
            const int room = info->accessible_rooms.front();
            // The bound comes back whole: its widest size too, and none where the purchase made it.
            get_map_field().set_bound_size_x(expansion.field_key, room, *expansion.size_x);
            state.update_modify_flag(vorn_country_update_flag_field);
        } else {
            state.add_to_barn(item->shop_item.object_type, item->quantity);
        }
    }
    // A set once bought is kept by its controller, not by the state: a refusal, here or the server's, offers it again.
    for (const int set : sets) {
        // A sale that sells many times never marks its sets, so they stay active until its time
        // runs out.
        if (sale->is_active(set) && !sale->is_mutly_buy()) {
            sale->mark_bought(set);
        }
    }
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

} // namespace

void sale_cell::update_button(bool enabled) const
{
    find_child("buy_button").set_active(enabled);
}

void sale_cell::update_delta_quantity(amount missing) const
{
    // The missing amount is shown only while something is missing; 0 or less clears the label.
    find_child("delta_label").set_caption(missing > 0 ? to_text(missing) : "");
}

sale_controller::sale_controller(json_view source, millis now)
    : sale_type(sale_type_of(source["kind"].text())), title(source["title"].text()),
      description(source["description"].text())
{
    m_info.id = source["id"].integer();
    m_info.min_entry_size = std::max(source["min_entry_size"].small(), 0);
    m_info.sale_type = source["kind"].text();
    m_general_display_discount = source["general_display_discount"].number();
    m_general_discount = source["general_discount"].number();
    m_multi_buy = source["multi_buy"].flag();
    // The end is fixed when the controller is made, so the time runs from the first opening of the
    // window, and opening it again while the sale runs does not extend it.
    m_end_time = now + source["duration"].integer();
    const auto sets = source["sets"].elements();
    m_set_count = static_cast<int>(sets.size());
    for (int index = 0; index < m_set_count; ++index) {
        // The items lie in one flat list and this records where each set begins. Sets of 2, 1 and
        // 3 items give 0, 2, 3 and, with the closing entry, 6; set 1 is then the items from 2 up
        // to but not including 3.
        m_set_starts.push_back(m_items.size());
        for (const json_view entry : sets[index].elements()) {
            auto item = std::make_shared<sale_item>();
            item->shop_item.object_type = entry["type"].text();
            // A missing quantity counts as 1 and a negative one as 0.
            item->quantity = std::max<amount>(entry["quantity"].integer(1), 0);
            item->required_quantity = std::max<amount>(entry["required_quantity"].integer(), 0);
            item->sale_index = index;
            item->price = std::max<amount>(entry["price"].integer(), 0);
            // With neither discount given the item has no buy_info, and get_new_set_price takes
            // its full price.
            if (entry["display_discount"] || entry["discount"])
                item->buy_info = sale_item_buy_info{entry["display_discount"].number(), entry["discount"].number()};
            m_items.push_back(std::move(item));
        }
    }
    // The closing entry gives the last set its end; without it get_new_set_price would read past
    // the list for that set.
    m_set_starts.push_back(m_items.size());
    // Fills in the refusals before any cell is made. No refresh function is set yet, so no window
    // is called.
    on_state_changed();
}

void sale_controller::fill_tag_values(const widget& root) const
{
    for (const auto& [name, value] : m_tag_values)
        root.find_child(name).set_caption(value);
}

void sale_controller::set_tag_value(std::string_view name, const text_value& value)
{
    m_tag_values[std::string(name)] = value.text();
}

amount sale_controller::get_new_set_price(int set_index) const
{
    if (set_index < 0 || set_index >= m_set_count)
        return 0;
    // Sums in fractions and rounds once at the end: two items of price 5 at a discount of 0.5 cost
    // 2.5 + 2.5 = 5, where rounding each would make 6. An item's price covers its whole quantity.
    double price = 0;
    for (std::size_t index = m_set_starts[set_index]; index < m_set_starts[set_index + 1]; ++index) {
        const sale_item& item = *m_items[index];
        price += static_cast<double>(item.price) * (1 - (item.buy_info ? item.buy_info->discount : 0));
    }
    return static_cast<amount>(std::llround(price));
}

void sale_controller::on_buy_all_pressed()
{
    // Sends set 0 only, so the button fits a sale with a single set.
    buy_sets({0}, {});
}

void sale_controller::buy_item(std::string_view, const sale_items&, int, bool, callback on_bought)
{
    buy_sets(m_info.selected, std::move(on_bought));
}

void sale_controller::buy_sets(std::vector<int> sets, callback on_bought)
{
    // With nothing to buy no command is sent, and on_bought is not run either.
    if (sets.empty())
        return;
    vorn_command command = vorn_buy_sale_sets_command(m_info.id, sets, game().room_id);
    const std::int64_t id = m_info.id;
    // The command may complete after this controller has been replaced, so it is looked up by id.
    // The whole selection is dropped, also when a cell's own button bought just one set; on_bought
    // runs whether or not the sale is still found.
    command.append_complete_callback([id, on_bought] {
        if (sale_controller* sale = find_sale_controller(id))
            sale->m_info.selected.clear();
        call_if_set(on_bought);
    });
    framework().cmd_processor().schedule(std::move(command));
}

bool sale_controller::is_active(int set_index) const
{
    // Tells only whether the set is still on offer. The shop's refusal of an item is kept apart,
    // in its error code.
    return !is_finished() && (m_multi_buy || !m_bought.contains(set_index));
}

amount sale_controller::get_barn_gift_quantity(std::string_view type_name) const
{
    return game().get_barn_items_count_by_type_name(type_name);
}

void sale_controller::create_sale_cell(
    const widget& cell, const std::shared_ptr<sale_item>& item, int index, callback on_selection)
{
    // The layout has to be built first, since the lines below look up its children by tag.
    framework().json_ui_manager().build_from_resource("city_sales_materials_cell", cell);
    cell.set_tag(fmt::format("sale_cell_{}", index));
    const object_info* info = find_info(item->shop_item.object_type);
    cell.find_child("name").set_caption(info ? info->description : item->shop_item.object_type);
    // A type without info shows its raw name and gets no picture.
    if (info)
        cell.find_child("picture").set_texture_name(info->shop_image_path).set_ready_progress_as_indicator();
    cell.find_child("quantity_label").set_caption("x" + to_text(item->quantity));
    // This is the price of the item's whole set, so cells that share a set show the same amount.
    cell.find_child("price_label").set_caption(to_text(get_new_set_price(item->sale_index)));
    cell.find_child("grayscaled_bg").set_visible(item->shop_item_buy_error_code.has_value());
    // The button actions take copies of the id and the set. They may run after the controller or
    // the item is gone, and then find no sale and do nothing.
    const std::int64_t id = m_info.id;
    const int set = item->sale_index;
    cell.find_child("buy_button").set_action([id, set] {
        if (sale_controller* sale = find_sale_controller(id))
            sale->buy_sets({set}, {});
    });
    const widget select = cell.find_child("select_button").set_visible(m_info.min_entry_size > 0);
    select.set_action([id, set, select, on_selection] {
        sale_controller* sale = find_sale_controller(id);
        if (!sale)
            return;
        auto& selected = sale->m_info.selected;
        // Each press toggles the set: with {2, 5} selected, pressing 2 leaves {5}, and pressing it
        // again gives {5, 2}. A set is thus never listed twice, which the buy command would
        // refuse.
        if (const auto found = std::ranges::find(selected, set); found != selected.end())
            selected.erase(found);
        else
            selected.push_back(set);
        select.set_is_pressed(std::ranges::find(selected, set) != selected.end());
        call_if_set(on_selection);
    });
    // Remembered so that later state changes can refresh the cell; the call below gives it its
    // first refresh without waiting for one.
    m_cells.emplace_back(cell, index);
    if (m_refresh)
        m_refresh(cell, index);
}

double sale_controller::get_remaning_time() const
{
    // Clamped at 0, which is what is_finished tests. An end at 10500 and a server time of 9000
    // leave 1.5 seconds.
    return to_seconds(std::max<millis>(m_end_time - game().get_server_time_msec(), 0));
}

bool sale_controller::is_all_bought() const
{
    // Counts the marked sets. Purchases in a sale that sells many times mark none, so they do not
    // bring it nearer to this; a sale without sets counts as all bought.
    return static_cast<int>(m_bought.size()) >= m_set_count;
}

void sale_controller::on_state_changed()
{
    // The refusals are renewed before the refresh, so that a refreshed cell can read the current
    // ones.
    for (const auto& item : m_items)
        item->shop_item_buy_error_code = sale_item_error(*item);
    // Drops the cells whose widgets are gone, so the list does not keep growing each time a window
    // builds its cells again.
    std::erase_if(m_cells, [](const auto& cell) { return !cell.first; });
    if (!m_refresh)
        return;
    // Walks a copy, because a refresh may create cells and so add to m_cells, which would break a
    // loop over the list itself.
    const auto cells = m_cells;
    for (const auto& [cell, index] : cells)
        m_refresh(cell, index);
}

std::optional<int> sale_item_error(const sale_item& item)
{
    const object_info* info = find_info(item.shop_item.object_type);
    if (!info)
        return std::nullopt;
    const auto& expansion = info->facet<expansion_info>();
    // Only an expansion tied to a room can be refused here; other items, and types without info,
    // pass without an error.
    if (!expansion.size_x || info->accessible_rooms.empty())
        return std::nullopt;
    const int room = info->accessible_rooms.front();
    // The checks go from the widest to the narrowest, room, zone and then width, and the first
    // that fails is the one reported.
    if (room != game().room_id)
        return shop_result_need_other_location;
    int zone = 0;
    // The zone comes from the first number in the key, counted from 0: "size_x_3" gives zone 2.
    // "size_x_1" and a key without digits give 0, which skips the zone check.
    if (const auto digit = expansion.field_key.find_first_of("0123456789"); digit != std::string::npos)
        zone = std::atoi(expansion.field_key.c_str() + digit) - 1;
    if (zone > 0) {
        const auto zone_info = framework().rooms_api().get_zone_info(room, zone);
        if (!zone_info || !zone_info->open)
            return shop_result_need_other_zone;
    }
    const field_bound* bound = get_map_field().get_bound_by_key_name(expansion.field_key, room);
    // Widths must be bought in order, without gaps: 11 while there is no bound, then 13, 15 and so
    // on. With a current width of 11, an expansion to 15 is refused because 13 comes next.
    const amount next = bound ? bound->current_size_x + expansion_step : first_expansion_width;
    if (*expansion.size_x != next)
        return shop_result_need_more_width;
    return std::nullopt;
}

void on_sale_stoped(std::int64_t sale_id)
{
    effects().on_sale_stoped(sale_id);
}

sale_controller* find_sale_controller(std::int64_t sale_id)
{
    // The component is missing until register_sale_controllers has run; then, too, the answer is
    // null. A finished sale is still found here, which is why find_running_sale tests for that
    // itself.
    auto* found = framework().find_component<sale_controllers>();
    if (!found)
        return nullptr;
    const auto running = found->running.find(sale_id);
    return running == found->running.end() ? nullptr : running->second.get();
}

// The sets {0, 2} travel as "0,2", the form that read_sets takes apart again, so the two must
// change together.
vorn_command vorn_buy_sale_sets_command(std::int64_t sale_id, const std::vector<int>& sets, int room_id)
{
    std::vector<std::string> pieces;
    for (const int set : sets)
        pieces.push_back(to_text(set));
    return vorn_command::native(std::string(buy_command), {{"sale_id", sale_id}, {"sets", join(pieces, ",")}}, room_id);
}

void register_sale_controllers(engine& host)
{
    auto& all = host.add_component<sale_controllers>();
    // Gives the command's "sale_id" its check, its description and sample ids that name no running
    // sale: with sales 1 and 7 in the map these are "0" and "8".
    host.cmd_processor().add_key_kind("materials_sale",
        {[](std::string_view value, const command_params&) { return find_running_sale(value) != nullptr; },
            "a materials sale that runs",
            [&all](const command_params&) {
                // No id, and one past the last that runs.
                const std::int64_t last = all.running.empty() ? 0 : all.running.rbegin()->first;
                return std::vector<std::string>{"0", to_text(last + 1)};
            }});
    host.cmd_processor().add_native_command(buy_command, "sale_id=ID:materials_sale sets=TEXT", buy_sale_sets);
    host.notify_center().subscribe(all.life, [&all](const notification& event) {
        if (!event.is(events::country_state_changed))
            return;
        // Calls through every entry without a null test, so the map must not keep an empty slot.
        for (const auto& [id, sale] : all.running)
            sale->on_state_changed();
    });
    host.dialogs().add_opener(
        "show_materials_sale", {id_key("id").required()}, [&all](const command_params& arguments) {
            const std::int64_t id = arguments.integer("id");
            // The brackets add an empty slot for a new id. It is either filled below or erased
            // when the config knows no such sale.
            auto& running = all.running[id];
            // A running sale keeps its controller, and with it its end time, bought sets and
            // selection. A finished one is replaced and starts again for its full duration.
            if (!running || running->is_finished()) {
                const json_view source = sale_config(id);
                if (!source) {
                    all.running.erase(id);
                    return errlog("[ show_materials_sale ] no sale {}", id);
                }
                running = std::make_unique<sale_controller>(source, game().get_server_time_msec());
            }
            // The window gets a plain pointer while the map keeps the ownership; it holds until
            // this id is opened again after the sale has finished.
            show_dialog(sales_materials_dlg_name, sales_materials_params{running.get()});
        });
}

} // namespace city
