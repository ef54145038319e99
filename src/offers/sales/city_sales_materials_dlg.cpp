/*
 * Shows the items of a sale in a scrolling list, where the player can buy single items, a chosen
 * group or the whole set. m_items holds everything on sale and m_shown what the switch lets
 * through; cell indexes always refer to m_shown. The controller builds the cells and calls back
 * into update_sale_cell to refresh them, which may also drop a material that is no longer needed.
 * The timer ends the window once the sale is over, and end_dialog takes the callback off the
 * controller again.
 */
#include "offers/sales/city_sales_materials_dlg.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/map_field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "map/city_room_zone_unlock_descr_helper.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::offers {
namespace {

constexpr std::string_view log_prefix = "[ city_sales_materials_dlg ]";
constexpr std::string_view locked_box_tag = "sales_expands_locked_msgbox";
// The width that counts as the next step where the field has no bound yet; see check_shop_result.
constexpr amount first_expansion_width = 11;
constexpr std::int64_t quest_id_unknown = 0;

// May return null for an object type that isn't found, so callers test the result.
const object_info* info_of(const sale_item& item)
{
    return find_info(item.shop_item.object_type);
}

std::optional<amount> width_of(const object_info& info)
{
    return info.facet<expansion_info>().size_x;
}

bool is_locked_by_location(const sale_item& item)
{
    // The code is optional. An item without one equals none of these constants and so doesn't
    // count as locked.
    const auto code = item.shop_item_buy_error_code;
    return code == shop_result_need_other_location || code == shop_result_need_other_zone ||
        code == city_shop_result_need_other_location;
}

bool is_locked_by_width(const sale_item& item)
{
    return item.shop_item_buy_error_code == shop_result_need_more_width;
}

} // namespace

// The room is the first accessible one, and the zone is the first run of digits in the field key
// less one. A key "field3" gives zone 2, a key without digits gives zone 0, and an object without
// rooms gives nothing.
std::optional<sale_zone_info> get_zone_info(const object_info& info)
{
    if (info.accessible_rooms.empty())
        return std::nullopt;
    const std::string& key = info.facet<expansion_info>().field_key;
    int zone = 1;
    if (const auto digit = key.find_first_of("0123456789"); digit != std::string::npos) {
        const auto end = key.find_first_not_of("0123456789", digit);
        // strtoll stops at the largest value when the digits are too many, and the clamp then
        // brings it down to 1,000, so the cast to int can't overflow.
        zone = static_cast<int>(
            std::clamp(std::strtoll(key.substr(digit, end - digit).c_str(), nullptr, 10), 0LL, 1000LL));
    }
    return sale_zone_info{info.accessible_rooms.front(), zone - 1};
}

// Tells whether an expansion is the very next one to buy: its room and zone are open, the filter,
// if given, accepts it, and its width is one step beyond what the field has now.
bool check_shop_result(
    const sale_item& item, const std::function<bool(int room_id, std::string_view field_key)>& filter)
{
    const object_info* info = info_of(item);
    const auto zone = info ? get_zone_info(*info) : std::nullopt;
    const auto rooms = framework().rooms_api().get_rooms_info();
    // A zone is found only where info isn't null, so the uses of *info below need no test of their
    // own. The range check comes before rooms is indexed.
    if (!zone || zone->room_id < 0 || zone->room_id >= count_of(rooms))
        return false;
    if (!rooms[zone->room_id].opened)
        return false;
    // Zone 0 has no check of its own: the open room is enough for it.
    if (zone->zone_id > 0) {
        const auto zone_info = framework().rooms_api().get_zone_info(zone->room_id, zone->zone_id);
        if (!zone_info || !zone_info->open)
            return false;
    }
    const auto size_x = width_of(*info);
    const std::string& key = info->facet<expansion_info>().field_key;
    if (!size_x || (filter && !filter(zone->room_id, key)))
        return false;
    const field_bound* bound = get_map_field().get_bound_by_key_name(key, zone->room_id);
    // A step is 2 wide. With a current width of 13, an expansion of 15 passes and one of 17 does
    // not. Where the field has no bound, just the first expansion, 11 wide, passes.
    return bound ? bound->current_size_x + 2 == *size_x : *size_x == first_expansion_width;
}

// Orders expansions by room, then zone, then width, with the player's present room ahead of the
// others. From room 2, items of rooms 0, 2 and 3 come out as 2, 0, 3. Equal items keep the order
// they came in.
void sort_sale_expands(sale_items& items)
{
    const int here = game().room_id;
    std::ranges::stable_sort(items, [here](const auto& a, const auto& b) {
        const object_info* info_a = info_of(*a);
        const object_info* info_b = info_of(*b);
        const auto zone_a = info_a ? get_zone_info(*info_a) : std::nullopt;
        const auto zone_b = info_b ? get_zone_info(*info_b) : std::nullopt;
        // Items without a zone go last. Two of them must compare as equal, or the comparison would
        // break the strict ordering that the sort requires.
        if (!zone_a || !zone_b)
            return zone_a.has_value() && !zone_b;
        if (zone_a->room_id != zone_b->room_id) {
            if (zone_a->room_id == here || zone_b->room_id == here)
                return zone_a->room_id == here;
            return zone_a->room_id < zone_b->room_id;
        }
        if (zone_a->zone_id != zone_b->zone_id)
            return zone_a->zone_id < zone_b->zone_id;
        return width_of(*info_a).value_or(0) < width_of(*info_b).value_or(0);
    });
}

dialog_init_arg city_sales_materials_dlg::get_dialog_init_arg()
{
    const bool is_phone = framework().device().is_phone;
    return {
        .title_args_bevel_offset = is_phone ? -7.0 : -10.0,
        .title_args_bevel_width = is_phone ? 415.0 : 627.0,
        .bevel_top = is_phone ? 55.0 : 83.0,
        .bevel_bottom = is_phone ? 26.0 : 42.0,
    };
}

void city_sales_materials_dlg::on_init_dialog()
{
    const sale_info_record* info = controller ? controller->sale_info() : nullptr;
    // Closing here is what lets the rest of the dialog take a controller, a sale record and at
    // least one item for granted while it is set up.
    if (!info || controller->get_items().empty()) {
        warnlog("{} no sale to show", log_prefix);
        return close();
    }
    m_items = controller->get_items();
    // Sorts the dialog's own list, before m_shown is copied from it, so both have the same order.
    if (controller->sale_type == vorn_sale_type::st_expands_only)
        sort_sale_expands(m_items);
    m_shown = m_items;
    // Several items may need the same material. The groups let update_sale_cell pass a new held
    // quantity on to all of them.
    for (const auto& item : m_items)
        m_by_material[item->shop_item.object_type].items.push_back(item);

    host().set_theme_flags(theme_flag_close);
    bind_action("on_reset_button_action", [this] {
        switch_state_off();
        switch_widget(find_child("switch_button")).set_state(switch_state::off);
    });
    if (!load_content("city_sales_materials_dlg"))
        return;
    find_child("title").set_caption(controller->title);
    controller->fill_tag_values(view());
    show_list(*info);
    show_needed_only_switch();
    balance_widget(find_child("balance_widget")).layout_controls().update_bucks(game().gold);
    if (controller->get_set_count() == 1)
        show_whole_set();
    fit_empty_plate();
    // The list is filled last, once show_list has picked it and given it a delegate.
    list_widget(m_list).update_content();
}

void city_sales_materials_dlg::show_list(const sale_info_record& info)
{
    const bool is_phone = framework().device().is_phone;
    // A nonzero minimum selects the layout for group purchases, with its own description, list and
    // buy button; otherwise the plain list is used. Either way m_list is set here, and later
    // methods work with whichever it is.
    if (info.min_entry_size != 0) {
        find_child("description_label_groupbuy").set_caption(controller->description).show();
        // m_shown is read at the press, so the purchase gets the list as it is filtered then.
        find_child("groupbuy_button").show().set_action([this] { controller->buy_item("", m_shown, -1, true, {}); });
        update_selected_count_label();
        m_list = find_child("spinboard_groupbuy");
    } else {
        const widget description = find_child("description_label").set_caption(controller->description).show();
        if (controller->get_set_count() == 1)
            description.set_width(description.rect().width - (is_phone ? 30 : 50));
        m_list = find_child("spinboard_lt");
    }
    // The controller refreshes cells through this callback until end_dialog replaces it with an
    // empty one.
    controller->set_cell_refresh(guard([this](const widget& cell, int index) { update_sale_cell(cell, index); }));
    m_list.show().set_tag("spinboard");
    list_widget(m_list).set_delegate({
        .get_cell_count =
            [this] {
                // The list asks for its count whenever it needs it, and the plate for an empty
                // list is brought into step on the way.
                find_child("default_plate").set_visible(m_shown.empty());
                return count_of(m_shown);
            },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_cell(list, index, rect); },
        .on_scroll_complete = [this] { list_widget(m_list).set_cell_sliding_internal(true); },
    });
}

// The filter switch exists for two kinds of sale: expansions, where it leaves those that can be
// bought next, and found materials, where it leaves those still missing. Other sales keep it
// hidden.
void city_sales_materials_dlg::show_needed_only_switch()
{
    const bool expands = controller->sale_type == vorn_sale_type::st_expands_only;
    if (expands || controller->sale_type == vorn_sale_type::st_materials_found) {
        find_child("switch_button_holder_label")
            .set_caption(expands ? tr("*CitySalesNecessaryExpandsMaterials", "Available extands:")
                                 : tr("*CitySalesNecessaryMaterials", "Required Materials:"));
        switch_widget(find_child("switch_button")).set_delegate([this, expands](switch_state state) {
            on_button_pressed(state, expands);
        });
        find_child("switch_button_holder").show();
        if (expands)
            find_child("spinboard_pager").show();
    }
}

void city_sales_materials_dlg::show_whole_set()
{
    find_child("back_button").show();
    find_child("general_discount_bg").show();
    // The discount comes from the first source that isn't zero: the set's display value, the set's
    // own value, then the first item's two values in the same order. It is a fraction, so 0.25
    // becomes 25 before the percent sign.
    double discount = controller->get_general_display_discount();
    if (discount == 0)
        discount = controller->get_general_discount();
    if (discount == 0) {
        // front() is allowed because on_init_dialog has turned away a sale without items.
        if (const auto& first = m_items.front()->buy_info)
            discount = first->display_discount != 0 ? first->display_discount : first->discount;
        else
            vrblog("general", "{} the first item has no terms", log_prefix);
    }
    find_child("general_discount_lbl").set_caption("+" + to_text(discount * 100) + "%").show();
    find_child("buy_all_button").show().set_action([this] { controller->on_buy_all_pressed(); });
    // This runs just for a sale with a single set, whose index is 0.
    find_child("buy_all_button_lbl")
        .set_caption(format_checked(tr("*CityBuyAllFor", "Buy all for %d"), {controller->get_new_set_price(0)}));
}

void city_sales_materials_dlg::fit_empty_plate()
{
    const widget plate = find_child("default_plate").set_visible(m_shown.empty());
    // Where the plate has a bevel label, its place, font and style are copied to the text label;
    // otherwise the text keeps its own.
    if (const widget label = plate.find_child("bevel_label"))
        plate.find_child("label").set_rect(label.rect()).set_font(label.font()).set_text_style(label.text_style());
}

widget city_sales_materials_dlg::create_cell(const widget& list, int index, const rectangle& rect)
{
    if (index < 0 || index >= count_of(m_shown))
        return {};
    const widget cell = list.create_child(rect);
    // While the flag is set, update_sale_cell leaves the reason for a lock alone, since init_cell
    // below adds it, and puts off removing an item, since the list is in the middle of asking for
    // its cells.
    m_is_building_cell = true;
    controller->create_sale_cell(cell, m_shown[index], index, [this] { update_selected_count_label(); });
    m_is_building_cell = false;
    init_cell(cell, index);
    return cell;
}

// Gives a locked cell its explanation: a caption and a message box for a place that isn't open, or
// a message box for a smaller expansion that must come first. Any other refusal gets neither.
void city_sales_materials_dlg::init_cell(const widget& cell, int index)
{
    const sale_item& item = *m_shown[index];
    const object_info* info = info_of(item);
    if (!info)
        return;
    if (is_locked_by_location(item)) {
        const auto zone = get_zone_info(*info);
        const auto title = zone ? get_room_zone_unlock_descr(zone->room_id, zone->zone_id, 0, true).name : std::nullopt;
        // The texts are built around the location's name, so without one the cell stays without a
        // caption and action.
        if (!title || title->empty())
            return;
        cell.find_child("error_label")
            .set_caption(format_checked(tr("*CityRequiredLocation", "Available in %s"), {*title}));
        cell.find_child("grayscaled_bg").set_action([this, title = *title, zone = *zone] {
            show_locked_by_location_msgbox(title, zone);
        });
    } else if (is_locked_by_width(item)) {
        const std::string& key = info->facet<expansion_info>().field_key;
        const int here = game().room_id;
        // Looks for the expansion to buy first: one of the same field, in the player's room, that
        // check_shop_result accepts. The smallest wins, and on a tie the earliest in the list. The
        // result is an index into m_shown, or empty if nothing passes.
        std::optional<int> target;
        amount smallest = 0;
        for (int i = 0; i < count_of(m_shown); ++i) {
            const object_info* candidate = info_of(*m_shown[i]);
            const auto passes = [&](int room_id, std::string_view field_key) {
                return room_id == here && field_key == key;
            };
            if (!candidate || !check_shop_result(*m_shown[i], passes))
                continue;
            const amount width = width_of(*candidate).value_or(0);
            if (!target || width < smallest) {
                target = i;
                smallest = width;
            }
        }
        cell.find_child("grayscaled_bg").set_action([this, target] { show_locked_by_width_msgbox(target); });
    }
}

// Brings one cell up to date: first its button and lock, then, for materials, the quantity still
// missing. With the switch on, a material that is no longer missing leaves the list instead.
void city_sales_materials_dlg::update_sale_cell(const widget& cell, int index)
{
    const sale_info_record* info = controller ? controller->sale_info() : nullptr;
    // An index may come from outside this class, so it is checked against the list as it is now
    // filtered.
    if (!info || !cell || index < 0 || index >= count_of(m_shown))
        return warnlog("{} no cell {} to refresh", log_prefix, index);
    const std::shared_ptr<sale_item> item = m_shown[index];
    if (item->shop_item.object_type.empty())
        return warnlog("{} cell {} has no shop item", log_prefix, index);
    sale_cell(cell).update_button(controller->is_mutly_buy() || controller->is_active(item->sale_index));
    // Whether the item can be bought here follows the state too: an expansion that a refusal took back, another room.
    // A lock that has gone or changed takes its reason with it.
    const bool is_locked = item->shop_item_buy_error_code.has_value();
    cell.find_child("grayscaled_bg").set_visible(is_locked);
    // A cell being built is skipped because create_cell calls init_cell itself right after.
    if (!m_is_building_cell) {
        cell.find_child("error_label").set_caption("");
        if (is_locked)
            init_cell(cell, index);
    }
    // Expansions have no quantity to gather, so everything below concerns materials.
    if (info->sale_type == "expands")
        return;
    const amount held = controller->get_barn_gift_quantity(item->shop_item.object_type);
    // With 10 required and 7 held, 3 are missing. With 12 held the result is -2, which counts as
    // filled just like 0.
    const amount missing = item->required_quantity - held;
    // The new quantity goes to every item of this material, shown or not, because
    // on_button_pressed filters by the stored quantity and doesn't ask the controller.
    if (material_items& same = m_by_material[item->shop_item.object_type]; same.held != held) {
        same.held = held;
        for (const auto& each : same.items)
            each->barn_gift_quantity = held;
    }
    if (m_switch_on && missing < 1) {
        // The list is not rebuilt from inside its own build: a cell being built leaves the list right after it.
        if (m_is_building_cell)
            return remove_after_build(item);
        // Outside a build the item can go at once. The rebuild replaces the cells, so this one
        // isn't touched any more.
        m_shown.erase(m_shown.begin() + index);
        return refresh_list();
    }
    item->barn_gift_quantity = held;
    sale_cell(cell).update_delta_quantity(missing);
}

void city_sales_materials_dlg::remove_after_build(const std::shared_ptr<sale_item>& item)
{
    // The materials that one build finds filled leave together, with one rebuild after them.
    m_leaving.insert(item.get());
    // The first item of a build posts the task; the ones after it just join the set.
    if (m_leaving.size() > 1)
        return;
    framework().post(guard([this] {
        // The set is emptied before the rebuild, so an item found filled during that rebuild
        // counts as the first again and posts a new task. The pointers in it are compared but
        // never dereferenced.
        const std::set<const sale_item*> leaving = std::exchange(m_leaving, {});
        // The switch may have been turned off since the task was posted, and then filled materials
        // belong in the list.
        if (!m_switch_on)
            return;
        // The quantity is tested again, as it may have changed since the build: an item noted at 5
        // of 5 stays if it now has 4.
        const auto removed = std::erase_if(m_shown, [&leaving](const std::shared_ptr<sale_item>& shown) {
            return leaving.contains(shown.get()) && shown->required_quantity - shown->barn_gift_quantity < 1;
        });
        if (removed > 0)
            refresh_list();
    }));
}

// Builds m_shown afresh from m_items, which keeps the order and brings back items that were
// removed earlier. With the switch off everything stays; with it on, a material with 5 required
// and 5 held goes, and one with 4 held stays.
void city_sales_materials_dlg::on_button_pressed(switch_state state, bool expands)
{
    m_switch_on = state == switch_state::on;
    m_shown.clear();
    for (const auto& item : m_items) {
        const bool keeps = !m_switch_on ||
            (expands ? check_shop_result(*item) : item->required_quantity - item->barn_gift_quantity > 0);
        if (keeps)
            m_shown.push_back(item);
    }
    refresh_list();
}

void city_sales_materials_dlg::switch_state_off()
{
    // The second argument has no effect here: with the switch off, each item is kept before it is
    // looked at.
    on_button_pressed(switch_state::off, false);
}

void city_sales_materials_dlg::refresh_list() const
{
    list_widget(m_list).update_content();
    find_child("default_plate").set_visible(m_shown.empty());
}

void city_sales_materials_dlg::update_selected_count_label() const
{
    const sale_info_record* info = controller ? controller->sale_info() : nullptr;
    const widget button = find_child("groupbuy_button");
    if (!info || !button)
        return warnlog("{} no group purchase to count", log_prefix);
    const int selected = info->get_selected_count();
    // The tag has to be set before the texts are filled, or they would show the previous count.
    controller->set_tag_value("selected", selected);
    controller->fill_tag_values(view());
    // The controller decides whether this many selected sets may be bought together; if not, the
    // button is hidden and no price is worked out.
    if (!controller->is_group_buy_offered(selected))
        return (void)button.hide();
    // The price is the sum over the selected sets: two sets at 30 and 45 make 75.
    amount price = 0;
    for (const int set : info->get_selected_items())
        price += controller->get_new_set_price(set);
    button.show()
        .find_child("groupbuy_button_label")
        .set_caption(format_checked(tr("*CityMaterialsBuyFor", "Buy for %d"), {price}));
}

// The callback holds a copy of the zone and nothing of the dialog, because its first step closes
// all modal windows, this one among them.
void city_sales_materials_dlg::show_locked_by_location_msgbox(const std::string& title, sale_zone_info zone) const
{
    framework().dialogs().show_message_box({
        .dlg_title = tr("*CityWarning", "Warning"),
        .dlg_text = format_checked(tr("*CityVisitLocationToBuyExpands", "Go to location %s to buy expands"), {title}),
        .button_text = tr("*CityGotoButton", "Goto"),
        .on_ok_callback =
            [zone] {
                framework().windows().close_all_modals();
                framework().dialogs().show_map_dialog_with_highlight(zone.room_id, quest_id_unknown, zone.zone_id);
            },
        .on_close_callback = [] {},
        .tag = std::string(locked_box_tag),
    });
}

void city_sales_materials_dlg::show_locked_by_width_msgbox(std::optional<int> target) const
{
    framework().dialogs().show_message_box({
        .dlg_title = tr("*CityWarning", "Warning"),
        .dlg_text = tr("*CityNeedToBuySmallerExpands", "You need to buy all smaller expands at first"),
        .button_text = tr("*CityNeighborhoodFindButtonText", "Find"),
        .on_ok_callback = guard([this, target] {
            // Without a target the button has nothing to scroll to, and the box just ends.
            if (target)
                scroll_to(*target);
        }),
        .on_close_callback = [] {},
        .tag = std::string(locked_box_tag),
    });
}

// Moves the list to a cell, given its index in m_shown. The page is rounded to the nearest: with 4
// cells visible, index 5 gives (5 + 2) / 4 = 1 and index 7 gives 2. The offset is exact: index 3
// with cells 100 wide and 10 apart gives 330.
void city_sales_materials_dlg::scroll_to(int index) const
{
    const list_widget list(m_list);
    // At least 1, since the next line divides by it and a list may report no visible cells.
    const int visible = std::max(list.visible_count(), 1);
    const int page = (index + visible / 2) / visible;
    const double x = index * (list.cell_width() + list.item_spacing());
    // Sliding is off during the animation; the on_scroll_complete handler set in show_list turns
    // it on again.
    list.set_cell_sliding_internal(false);
    list.set_active_page(page, true);
    list.animated_scroll({x, 0});
}

void city_sales_materials_dlg::on_timer(millis tick)
{
    const widget label = find_child("time_value_label");
    // A tick that isn't later than the last one handled is ignored.
    if (!label || !controller || (m_last_tick && tick <= *m_last_tick))
        return;
    m_last_tick = tick;
    const double left = controller->get_remaning_time();
    label.set_time(left);
    // The window goes when the time is up, when the controller reports the sale finished, or when
    // everything is bought, unless is_mutly_buy holds and buying may go on.
    if (left <= 0 || (controller->is_all_bought() && !controller->is_mutly_buy()) || controller->is_finished())
        return host().delay_destroy_dialog();
    // The balance is redrawn just when it differs from the value last shown, not at each tick.
    if (game().gold != m_balance_shown) {
        m_balance_shown = game().gold;
        balance_widget(find_child("balance_widget")).update_bucks(m_balance_shown);
    }
}

bool city_sales_materials_dlg::on_end_dialog()
{
    // The sale may already be gone from the controller, and then there is no id to report.
    if (controller && controller->sale_info())
        on_sale_stoped(controller->sale_info()->id);
    return true;
}

void city_sales_materials_dlg::end_dialog()
{
    // The callback reaches into this dialog's cells, so the controller must not keep it past the
    // end.
    if (controller)
        controller->set_cell_refresh({});
    // A message box about a lock may still be open above the list. It is found by its tag and
    // ended through its own close button, so its usual closing steps run.
    if (const widget box = desktop().find_child(locked_box_tag))
        box.find_child("close_msg_box_button").run_action();
}

void register_sales_materials_dlg(engine& host)
{
    register_sale_controllers(host);
    host.modules().add<city_sales_materials_dlg>(sales_materials_dlg_name);
    // The same tag is given to both lock boxes and searched for in end_dialog.
    host.windows().declare_tag(locked_box_tag);
}

} // namespace city::offers
