/*
 * Shows what a chest may contain and offers the one action that suits it: buy it, start opening
 * it, or pay to finish at once. `build` picks the layout and the chest's data from the bubble's
 * type, gathers the rewards and only then attaches the lists, which read them. Buttons that cost
 * money go through a confirmation before the manager is asked to act. Later changes arrive through
 * `follow_chest` and the notifications, which refresh, shrink or close the bubble.
 */
#include "chests/dialogs/city_trunk_bubble_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/window.h"
#include "support/text.h"

namespace city::chests {
namespace {

using city_trunk_utils::chance;
using city_trunk_utils::type_bubble;

constexpr std::string_view prefix = "[trunk] [city_trunk_bubble_dlg] ";
// Stands in for an item name in the reward list. `fill_low_cell` recognises the shared gift cell
// by it, so no listed item may have this name.
constexpr std::string_view gift_entry = "gift_icon";
// Rewards of this kind are left out of the lower list altogether and do not count as gifts either.
constexpr std::string_view buildsite_kind = "vorn_buildsite_base";

struct chance_text {
    std::string_view key;
    std::string_view default_text;
    std::string_view cube;
};

/// By chance level. The letter before "hance" in the keys is a Cyrillic capital Es, as the string table has it.
constexpr std::array<chance_text, 3> chance_view = {{
    {"*CityTrunkLow\u0421hance", "low chance", "trunk_game_cube_1"},
    {"*CityTrunkMiddle\u0421hance", "middle chance", "trunk_game_cube_3"},
    {"*CityTrunkHigh\u0421hance", "hight chance", "trunk_game_cube_6"},
}};

const chance_text& view_of(chance level)
{
    // The enumeration starts at 1 and the array at 0, so `hight`, which is 3, reads entry 2. The
    // array has to keep the order of the enumeration.
    return chance_view[static_cast<std::size_t>(level) - 1];
}

bool is_international()
{
    return framework().application().is_international;
}

/// The items that get an entry of their own; every other one shares the gift entry.
std::span<const std::string_view> show_reward()
{
    // The arrays are static because the returned span only points to them; plain locals would be
    // gone by the time the caller reads it.
    static constexpr std::array<std::string_view, 3> quantity_3_reward = {"act_of_expanding", "auto", "coins"};
    static constexpr std::array<std::string_view, 2> quantity_2_reward = {"auto", "coins"};
    if (is_international())
        return quantity_3_reward;
    return quantity_2_reward;
}

bool is_gold_or_silver(std::string_view chest_type)
{
    return chest_type == "silver" || chest_type == "gold";
}

// The number in the tag follows `show_reward`. Silver and gold have one cell more than there are
// listed items, 4 for 3 or 3 for 2, while bronze has exactly as many. Changing the listed items
// means choosing other lists here.
std::string_view low_list_tag(std::string_view chest_type)
{
    if (is_gold_or_silver(chest_type))
        return is_international() ? "low_bubble_reward_spinboard_4_reward" : "low_bubble_reward_spinboard_3_reward";
    return is_international() ? "low_bubble_reward_spinboard_3_reward" : "low_bubble_reward_spinboard_2_reward";
}

// Every tag that `low_list_tag` can return, for `shrink` to move. A new list has to be added here
// too.
constexpr std::array<std::string_view, 3> low_lists = {"low_bubble_reward_spinboard_4_reward",
    "low_bubble_reward_spinboard_3_reward", "low_bubble_reward_spinboard_2_reward"};

} // namespace

dialog_init_arg city_trunk_bubble_dlg::get_dialog_init_arg()
{
    return {.has_animation = false, .need_activate_diactivate_animation = false};
}

void city_trunk_bubble_dlg::on_init_dialog()
{
    // `build` may give up before or after loading a layout, so on failure the bubble is closed
    // rather than shown half filled.
    if (!build())
        close();
}

bool city_trunk_bubble_dlg::build()
{
    m_trunk_manager = get_trunk_manager();
    if (!m_trunk_manager)
        return false;
    // Negative on purpose: `shrink` adds it to heights and positions.
    m_decrease_height = framework().device().is_tablet ? -50 : -35;
    // Before `::` the compiler considers only types and namespaces, so the member on the left and
    // the enumeration of the same name do not clash.
    if (type_bubble == type_bubble::buy_trunk) {
        m_trunk_item_info = find_info(trunk_type_name);
        m_trunk_type_item = m_trunk_item_info
            ? city_trunk_utils::trunk_type(m_trunk_item_info->facet<chest_item>().chest_type)
            : nullptr;
        if (!m_trunk_type_item)
            return false;
        // Silver and gold use one layout for both bubble types. Each branch hides the area that
        // belongs to the other.
        load_content("city_silver_gold_trunk_bubble_dlg");
        find_child("bubble_tail").hide();
        const amount price = m_trunk_item_info->cost_buy_real;
        find_child("buy_trunk_button_label")
            .set_caption(replace_fields(
                tr("*CityTrunkOpenNowFor", "Open trunk now for {tb_icon} {price_value}"), {{"price_value", price}}));
        find_child("select_trunk_area").hide();
        find_child("buy_trunk_button").set_action([this, price] {
            prepare_buy_force_trunk(price, m_trunk_item_info->description, [this] { buy_trunk(); });
        });
    } else {
        // A found chest is known by its entry's `n`. An entry that is absent or has no `n` leaves
        // the info null and ends the build, so the code below may dereference `trunk`.
        m_trunk_item_info = trunk && trunk->n ? find_info(*trunk->n) : nullptr;
        if (!m_trunk_item_info)
            return false;
        const std::string& chest_type = m_trunk_item_info->facet<chest_item>().chest_type;
        if (is_gold_or_silver(chest_type)) {
            load_content("city_silver_gold_trunk_bubble_dlg");
            find_child("buy_trunk_area").hide();
        } else if (chest_type == "bronze") {
            load_content(
                is_international() ? "city_bronze_trunk_bubble_3_reward_dlg" : "city_bronze_trunk_bubble_2_reward_dlg");
        } else {
            return false;
        }
        m_trunk_type_item = city_trunk_utils::trunk_type(chest_type);
        if (!m_trunk_type_item)
            return false;
        find_child("tooltip_tail_left").hide();
        show_action();
    }
    view().set_tag(trunk_bubble_tag);
    find_child("bubble_caption").set_caption(tr("*CityTrunkBubbleCaption", "Possible rewards"));
    find_child("timer_widget").set_length(to_seconds(m_trunk_item_info->stage_length));
    // Has to come before the lists get their delegates, as the lower list takes its count from the
    // collected rewards.
    collect_rewards();

    const std::string& chest_type = m_trunk_item_info->facet<chest_item>().chest_type;
    // Matches the number of chances that `city_trunk_utils` gives each kind: four for silver and
    // gold, two for bronze. A longer list would show cells with a house picture but no chance.
    const int top_count = is_gold_or_silver(chest_type) ? 4 : chest_type == "bronze" ? 2 : 0;
    list_widget(find_child("top_bubble_reward_spinboard"))
        .set_delegate(cells_from(
            "city_trunk_bubble_reward_top_cell", [top_count] { return top_count; },
            [this](int index, const widget& cell) { fill_top_cell(index, cell); }));
    list_widget(find_child(low_list_tag(chest_type)))
        .set_delegate(cells_from(
            "city_trunk_bubble_reward_low_cell", [this] { return static_cast<int>(m_reward_drop_roll.size()); },
            [this](int index, const widget& cell) { fill_low_cell(index, cell); }))
        .show();
    return true;
}

// Merges the chest's drop rolls into one entry per listed item, in order of first appearance.
// Everything else that is not skipped ends up as one gift entry.
void city_trunk_bubble_dlg::collect_rewards()
{
    m_reward_drop_roll.clear();
    // The chest's price decides which rolls are read, not the type of the bubble, so a found chest
    // that has a price also shows the rolls for buying.
    const std::string action = m_trunk_item_info->cost_buy_real > 0 ? "buy_chest" : "open_chest";
    const std::span<const std::string_view> listed = show_reward();
    bool has_gift = false;
    for (const vorn_drop_roll_info& roll : m_trunk_item_info->get_drop_action_rolls(action)) {
        for (const vorn_reward_item& item : roll.items) {
            const object_info* info = city_trunk_utils::reward_info_of(item.type_name);
            if (!info || info->kind == buildsite_kind)
                continue;
            if (std::ranges::find(listed, item.type_name) == listed.end()) {
                has_gift = true;
                continue;
            }
            auto entry = std::ranges::find(m_reward_drop_roll, item.type_name, &trunk_bubble_reward::item_name);
            // `insert` returns an iterator to the new entry, which stays usable even if the vector
            // has just moved its elements. The quantities start as 0 and not as empty, because
            // they are dereferenced below.
            if (entry == m_reward_drop_roll.end())
                entry = m_reward_drop_roll.insert(m_reward_drop_roll.end(), {item.type_name, 0, 0});
            // A 0 counts as not set, so the first other value replaces it.
            const amount value = item.min_quantity;
            // The first value fills both ends and later ones widen the range: values of 50, 20 and
            // 80 give 50-50, then 20-50, then 20-80.
            if (*entry->min_quantity == 0 || value < *entry->min_quantity)
                entry->min_quantity = value;
            if (*entry->max_quantity == 0 || value > *entry->max_quantity)
                entry->max_quantity = value;
        }
    }
    // Added after the loop, so the gift is the last cell and the search above cannot meet its
    // empty quantities.
    if (has_gift)
        m_reward_drop_roll.push_back({std::string(gift_entry), std::nullopt, std::nullopt});
}

void city_trunk_bubble_dlg::fill_top_cell(int index, const widget& cell) const
{
    cell.find_child("template_image").set_texture_name(ui_utils::get_texture_name("trunk_houses_" + to_text(index)));
    const std::vector<chance>& chances = m_trunk_type_item->chances;
    // The picture depends on the index alone and is set already; a cell without a chance in the
    // table keeps the rest of its template.
    if (index < 0 || static_cast<std::size_t>(index) >= chances.size())
        return;
    const chance_text& level = view_of(chances[static_cast<std::size_t>(index)]);
    cell.find_child("reward_chance_label").set_caption(tr(level.key, level.default_text));
    cell.find_child("chance_cube").set_texture_name(ui_utils::get_texture_name(level.cube));
}

void city_trunk_bubble_dlg::fill_low_cell(int index, const widget& cell) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_reward_drop_roll.size())
        return;
    const trunk_bubble_reward& entry = m_reward_drop_roll[static_cast<std::size_t>(index)];
    // The template holds both a reward and a gift picture, so each branch hides the one it does
    // not use.
    if (entry.item_name == gift_entry) {
        cell.find_child("reward_image").hide();
        cell.find_child("reward_distance_label").set_caption(tr("*CityTrunkGift", "Gift"));
        return;
    }
    cell.find_child("gift_image").hide();
    const object_info* info = city_trunk_utils::reward_info_of(entry.item_name);
    if (!info)
        return;
    ui_utils::set_picture(cell.find_child("reward_image"), info->shop_image_path);
    const format_service& format = framework().formats();
    cell.find_child("reward_distance_label")
        .set_caption(format.format_digit_compact(entry.min_quantity.value_or(0), false, true) + "-" +
            format.format_digit_compact(entry.max_quantity.value_or(0), false, true));
}

// Shows the current price of finishing a chest that is being opened. It does nothing for a chest
// in another state.
void city_trunk_bubble_dlg::update_cost_force()
{
    if (!m_trunk_manager || !trunk || !trunk_manager::check_trunk_is_in_progress(&*trunk))
        return;
    const amount price = m_trunk_manager->get_chest_open_force_cost();
    find_child("take_reward_button_label")
        .set_caption(
            replace_fields(tr("*CityTrunkOpenFor", "Open trunk {tb_icon} {price_value}"), {{"price_value", price}}));
    // The button keeps the price that its label shows, and this is the amount the player confirms.
    // A later call replaces label and action together, so the two do not drift apart.
    find_child("open_trunk_button").set_active(true).set_action([this, price] {
        prepare_buy_force_trunk(
            price, tr("*CityTrunkBuyForceOpenForTarvbucks", "force open chest"), [this, price] { force_trunk(price); });
    });
}

// Both purchases pass through here, and `then` runs only as the confirmation's OK callback.
void city_trunk_bubble_dlg::prepare_buy_force_trunk(amount price, std::string product, callback then)
{
    framework().dialogs().ask_to_spend_tarvbucks({
        .product = std::move(product),
        .price = price,
        .ok_callback = guard(std::move(then)),
    });
}

void city_trunk_bubble_dlg::buy_trunk()
{
    // Asked after the confirmation, since things may have changed while it was open. A refusal is
    // logged and leaves the bubble open.
    if (const std::string refusal = m_trunk_manager->buy_refusal(trunk_type_name); !refusal.empty())
        return warnlog("{}{}", prefix, refusal);
    m_trunk_manager->buy_trunk(trunk_type_name);
    close();
}

void city_trunk_bubble_dlg::open_trunk()
{
    m_trunk_manager->open_trunk(trunk_idx, trunk && trunk->n ? *trunk->n : "", main_dlg_update_cb);
    close();
}

void city_trunk_bubble_dlg::force_trunk(amount shown_price)
{
    // The chest may have finished by itself while the confirmation was open, and then there is
    // nothing left to pay for.
    if (trunk_manager::check_trunk_is_opened(trunk ? &*trunk : nullptr))
        return warnlog("{}trunk already open", prefix);
    const bool is_sent =
        m_trunk_manager->force_trunk(trunk_idx, trunk && trunk->n ? *trunk->n : "", main_dlg_update_cb, shown_price);
    // With 10 agreed and a cost of 12 now, nothing is sent and the bubble stays open with the new
    // price. After a successful request, or a refusal for another reason, it closes.
    if (!is_sent && m_trunk_manager->force_cost_exceeds(shown_price)) {
        // The player agreed to less: he sees the new price, on the window's cell as here, and may agree again.
        call_if_set(main_dlg_update_cb);
        return update_cost_force();
    }
    close();
}

// Sets the button from the chest's state. It runs again from `follow_chest`, so a branch has to
// set whatever an earlier state may have left behind. The entry must be present, as it is
// dereferenced without a check.
void city_trunk_bubble_dlg::show_action()
{
    const widget open_button = find_child("open_trunk_button");
    if (trunk_manager::check_trunk_is_closed(&*trunk)) {
        open_button.show();
        if (m_trunk_manager->get_chest_in_progress()) {
            // An inactive button still answers a tap: the message explains that another chest is
            // being opened.
            open_button.set_active(false).set_unactive_action([] {
                framework().dialogs().show_message_box({
                    .type = message_box_server_error,
                    .dlg_title = tr("*CityTrunkWarningAttention", "Warning"),
                    .dlg_text = tr("*CityTrunkHasOpeningTrunk", "At the moment you have opened another chest"),
                    .button_text = tr("*CityOKButton", "OK"),
                });
            });
        } else {
            open_button.set_active(true).set_action([this] { open_trunk(); });
        }
        find_child("take_reward_button_label").set_caption(tr("*CityTrunkJustOpen", "Open trunk"));
    } else if (trunk_manager::check_trunk_is_in_progress(&*trunk)) {
        open_button.show();
        update_cost_force();
    } else if (trunk_manager::check_trunk_is_opened(&*trunk)) {
        open_button.hide();
    }
}

void city_trunk_bubble_dlg::follow_chest()
{
    if (type_bubble != type_bubble::found_trunk || !m_trunk_manager || !trunk)
        return;
    const std::optional<chest_entry> now = m_trunk_manager->get_chest_by_id(trunk_idx);
    // The slot holds another chest, or none: this bubble speaks of a chest that is no longer there.
    if (!now || now->n != trunk->n)
        return close();
    // The stored entry is replaced first, because `show_action` and the later handlers read the
    // state from it.
    trunk = now;
    show_action();
}

// Expects a point relative to the bubble's own corner, so only the frame's size matters. The edges
// count as inside: with a width of 300, x = 300 is in and 301 is out.
bool city_trunk_bubble_dlg::is_touch_inside(vector2 point) const
{
    const rectangle frame = view().rect();
    return !(point.x < 0 || point.y < 0 || point.x > frame.width || point.y > frame.height);
}

void city_trunk_bubble_dlg::handle_touch(const touch_event& touch)
{
    if (touch.action != touch_action_release)
        return;
    // Turns the screen position into a relative one. With the frame at x = 100, a touch at 90
    // becomes -10, which is outside and dismisses the bubble. Only the release counts, not the
    // press or a move.
    const rectangle frame = view().screen_rect();
    if (!is_touch_inside({touch.point.x - frame.x, touch.point.y - frame.y}))
        host().delay_destroy_dialog();
}

void city_trunk_bubble_dlg::notify_callback(const notification& event)
{
    if (event.is(trunk_opened)) {
        // Looks at the bubble's own entry, so it stays as it is when its chest is not the opened
        // one. This relies on `follow_chest` having refreshed the entry.
        if (trunk && trunk_manager::check_trunk_is_opened(&*trunk))
            shrink();
    } else if (event.is(trunk_action_expired)) {
        close();
    }
}

// Removes the button area of an opened chest and closes the gap. On a tablet `d` is -50, so a
// background 400 high becomes 350 and the caption and lists move by the same -50.
void city_trunk_bubble_dlg::shrink()
{
    const double d = m_decrease_height;
    const widget back = find_child("back");
    back.set_height(back.rect().height + d);
    for (const std::string_view tag : {"bubble_caption", "top_bubble_reward_spinboard"})
        find_child(tag).move_by({0, d});
    for (const std::string_view tag : low_lists)
        find_child(tag).move_by({0, d});
    for (const std::string_view tag : {"buy_trunk_area", "select_trunk_area", "button_bg"})
        find_child(tag).hide();
    view().set_height(view().rect().height + d);
}

void register_trunk_bubble(module_registry& modules)
{
    modules.add<city_trunk_bubble_dlg>(trunk_bubble_dlg_name);
}

} // namespace city::chests
