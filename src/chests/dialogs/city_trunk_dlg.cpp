/*
 * Runs the chests window: a scrolling row of chest slots, panels with chests on sale, and a list
 * of reward buildings. build() needs the trunk manager and wires the lists to fill functions,
 * which read the current state whenever a cell is drawn. Taps on a slot or a sale panel open a
 * bubble, which is placed in window coordinates and closed again by scrolling, by touches
 * elsewhere or with the window. Notifications, timers and bubble callbacks lead to update_dlg(),
 * which redraws both lists and sets the next price change. Once the action has expired the window
 * stays open only while the manager still reports it active.
 */
#include "chests/dialogs/city_trunk_dlg.h"

#include "chests/city_trunk_utils.h"
#include "chests/dialogs/city_trunk_bubble_dlg.h"
#include "chests/dialogs/city_trunk_rewards_dlg.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/view_module.h"
#include "engine/ui/windows.h"
#include "support/text.h"
#include "ui_common/info_dlg_params.h"

namespace city::chests {
namespace {

using city_trunk_utils::type_bubble;

// Added to the scroll position on top of whole cell widths when the window scrolls to a chest; the
// device type picks which of the two applies.
constexpr double tablet_page_offset = 36;
constexpr double phone_page_offset = 6;
constexpr int page_size = 5;
// Chests up to this position need no scrolling; later ones are scrolled by their distance from it.
constexpr int page_centre = 3;
constexpr std::string_view expired_caption = " --:--:-- ";

bool is_tablet()
{
    return framework().device().is_tablet;
}

// Tags count from 0 while chest positions count from 1, so handle_touch() subtracts 1 from a
// bubble's position before it looks up the cell.
std::string cell_tag(int index)
{
    return "trunk_cell_" + to_text(index);
}

std::string chest_type_of(const object_info& info)
{
    return info.facet<chest_item>().chest_type;
}

/// The storage item that marks a reward building as won, although none stands in the storage.
std::string marker_item(std::string_view type_name)
{
    // "tower_chest_action" becomes "tower_pseudo". A name without that part comes back unchanged,
    // so the lookup then counts the building's own item.
    std::string marker(type_name);
    constexpr std::string_view won = "_chest_action";
    // The search resumes at the replaced spot and ends because the replacement does not contain
    // the searched text.
    for (std::size_t at = marker.find(won); at != std::string::npos; at = marker.find(won, at))
        marker.replace(at, won.size(), "_pseudo");
    return marker;
}

// Called only for buildings with none in storage: the background stays at full strength if the
// marker item is there, and is drawn at half strength otherwise.
void dim_unless_marked(std::string_view type_name, const widget& target)
{
    const std::string marker = marker_item(type_name);
    if (marker.empty() || game().get_barn_items_count_by_type_name(marker) == 0)
        target.find_child("reward_bg").set_alpha(0.5);
}

} // namespace

// Looks the bubble up by tag each time, so slot and sale bubbles are found alike and no pointer to
// a closed one is kept. Callers must expect null when no bubble is open.
city_trunk_bubble_dlg* find_trunk_bubble()
{
    return framework().windows().find_module<city_trunk_bubble_dlg>(trunk_bubble_tag);
}

// Building the window.

void city_trunk_dlg::on_init_dialog()
{
    if (!build())
        close();
}

// Returns false only when there is no trunk manager, and the caller then closes the window. A
// missing config is tolerated: the sale panels are not filled and no rewards are loaded for the
// building list.
bool city_trunk_dlg::build()
{
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    m_trunk_manager = get_trunk_manager();
    if (!m_trunk_manager)
        return false;
    load_content(trunk_dlg_name);
    find_child("info_button").set_action([this] { on_info_button_pressed(); });
    if (const trunk_config* config = get_trunk_config()) {
        fill_shop_panels();
        m_rewards = config->get_rewards();
        // Equal rareness keeps the configured order.
        std::ranges::stable_sort(m_rewards, {}, city_trunk_rareness::get_rareness);
    }
    host().set_caption(tr("*CityTrunkCaption", "Trunk with surprize"));
    // A bubble is placed once, from the cell's position at the time of the tap, so it is closed
    // before the row scrolls away from under it.
    list_widget(find_child("trunk_spinboard"))
        .set_pre_scroll_begin_callback([] {
            if (city_trunk_bubble_dlg* bubble = find_trunk_bubble())
                bubble->close();
        })
        .set_delegate({
            .get_cell_count = [this] { return slot_count(); },
            .create_cell =
                [this](const widget& list, int index, const rectangle& rect) {
                    const widget cell = list.create_child("city_trunk_cell", rect);
                    cell.set_tag(cell_tag(index));
                    fill_slot_cell(index, cell);
                    return cell;
                },
        });
    list_widget(find_child("building_spinboard"))
        .set_delegate(cells_from(
            "city_trunk_building_cell", [this] { return building_cell_count(); },
            [this](int index, const widget& cell) { fill_building_cell(index, cell); }));
    find_child("right_shadow").set_rotation(180);
    m_timer_label = find_child("timer_label");
    // Must come after the timer label is found and the slot list has its delegate, because
    // expired_dlg() writes to the label and redraws the list.
    if (m_trunk_manager->get_time_remaning_sec() <= 0)
        expired_dlg();
    scroll_to_chest_of_interest();
    follow_force_cost();
    return true;
}

// Uses the config without a null check, so call it only when get_trunk_config() has returned one.
// Types without object info or without a panel in the layout are skipped.
void city_trunk_dlg::fill_shop_panels()
{
    for (const std::string& type_name : get_trunk_config()->get_shop_items()) {
        const object_info* info = find_info(type_name);
        if (!info)
            continue;
        const std::string chest_type = chest_type_of(*info);
        const widget panel = find_child("trunk_" + chest_type);
        if (!panel)
            continue;
        const city_trunk_utils::trunk_kind* kind = city_trunk_utils::trunk_type(chest_type);
        // A kind without a caption shows none.
        panel.find_child("trunk_caption")
            .set_caption(kind && kind->caption ? tr(kind->caption->first, kind->caption->second) : "");
        panel.find_child("price_label")
            .set_caption(replace_fields(
                tr("*CityTrunkBuyFor", "{tb_icon} {price_value}"), {{"price_value", info->cost_buy_real}}));
        ui_utils::set_picture(panel.find_child("trunk_image"), info->shop_image_path);
        // Both names are captured by value, since the tap comes long after this loop has ended.
        panel.find_child("show_trunk_info_btn").set_action([this, chest_type, type_name] {
            open_shop_bubble(chest_type, type_name);
        });
    }
}

// The slots.

int city_trunk_dlg::slot_count() const
{
    // The larger number wins so that no held chest is hidden: with a limit of 5, 3 chests give 5
    // cells, two of them empty, while 7 chests give 7 cells.
    return m_trunk_manager ? std::max(m_trunk_manager->get_max_drop_chests(), m_trunk_manager->get_chest_count()) : 0;
}

// Draws a slot from the chest it holds now: empty, closed, in progress or opened. The state
// decides the colour, the visible parts and what a tap does.
void city_trunk_dlg::fill_slot_cell(int index, const widget& cell)
{
    const widget found = cell.find_child("trunk_found");
    const widget button = cell.find_child("trunk_cell_btn");
    // A slot beyond the chests held is empty; only a held one is asked for.
    const std::optional<chest_entry> chest =
        index < m_trunk_manager->get_chest_count() ? m_trunk_manager->get_chest_by_id(index + 1) : std::nullopt;
    if (!chest) {
        found.hide();
        cell.find_child("trunk_stub").show();
        cell.find_child("trunk_stub_label").set_caption(tr("*CityTrunkFindTheTrunk", "find the trunk"));
        return;
    }
    found.show();
    cell.find_child("trunk_stub").hide();
    const object_info* info = chest->n ? find_info(*chest->n) : nullptr;
    if (info)
        ui_utils::set_picture(cell.find_child("trunk_image"), info->shop_image_path);
    // Sets all six state parts each time, hiding those not named, so a branch lists just what it
    // wants seen.
    const auto show_only = [&cell](std::initializer_list<std::string_view> shown) {
        for (const std::string_view tag :
            {"lock", "open_bg", "timer_process_bg", "bucks_icon", "take_open_button", "trunk_timer_bg"})
            cell.find_child(tag).set_visible(std::ranges::find(shown, tag) != shown.end());
    };
    const callback open_bubble = on_slot_tap(index, *chest, &city_trunk_dlg::open_slot_bubble);
    if (trunk_manager::check_trunk_is_closed(&*chest)) {
        // A closed chest is locked while another is in progress or after expiry. In the first case
        // a tap still opens its bubble; after expiry the whole cell is disabled.
        if (m_is_expired || m_trunk_manager->get_chest_in_progress()) {
            found.set_color_type(lumo_substrate_color_type::dirty_blue);
            show_only({"lock"});
            if (m_is_expired)
                cell.set_disabled(true);
            else
                button.set_action(open_bubble);
        } else {
            found.set_color_type(lumo_substrate_color_type::gray);
            show_only({"open_bg", "trunk_timer_bg"});
            cell.find_child("open_bg_label").set_caption(tr("*CityTrunkOpen", "Open"));
            if (info)
                cell.find_child("trunk_timer_bg").find_child("timer_widget").set_length(to_seconds(info->stage_length));
            button.set_action(open_bubble);
        }
    } else if (trunk_manager::check_trunk_is_in_progress(&*chest)) {
        found.set_color_type(lumo_substrate_color_type::orange);
        show_only({"timer_process_bg"});
        // Kept so that on_timer() can count down without redrawing the list; update_dlg() clears
        // it before every redraw.
        m_slot_timer_widget = cell.find_child("timer_process");
        m_slot_timer_widget.set_time(m_trunk_manager->get_progress_time_remaining_sec());
        cell.find_child("force_trunk_label")
            .set_caption(replace_fields(
                "{tb_icon} {price_value}", {{"price_value", m_trunk_manager->get_chest_open_force_cost()}}));
        button.set_action(open_bubble);
    } else if (trunk_manager::check_trunk_is_opened(&*chest)) {
        found.set_color_type(lumo_substrate_color_type::blue);
        show_only({"take_open_button"});
        cell.find_child("take_open_button_label").set_caption(tr("*CityTrunkTakeReward", "Take"));
        // The whole cell and the button inside it share one action, so a tap on either takes the
        // rewards.
        const callback take = on_slot_tap(index, *chest, &city_trunk_dlg::take_rewards);
        button.set_action(take);
        cell.find_child("take_open_button").set_action(take);
    }
}

// Ties a tap to the chest that was drawn, with a copy of its entry and whether it was opened then.
// If the slot differs by the time of the tap, the list is redrawn and the action is not run, so a
// tap cannot act on another chest that has moved into the slot.
callback city_trunk_dlg::on_slot_tap(int index, const chest_entry& shown, void (city_trunk_dlg::*act)(int))
{
    // The slots may have changed without a notification: a command's own change waits for its answer to be told.
    return [this, index, shown, act, was_opened = trunk_manager::check_trunk_is_opened(&shown)] {
        if (!is_shown_in(index, shown, was_opened))
            return update_dlg();
        (this->*act)(index);
    };
}

bool city_trunk_dlg::is_shown_in(int index, const chest_entry& shown, bool was_opened) const
{
    if (index >= m_trunk_manager->get_chest_count())
        return false;
    const std::optional<chest_entry> now = m_trunk_manager->get_chest_by_id(index + 1);
    // An empty result never equals the drawn entry, so the dereference after it is reached only
    // with a chest. The opened state is compared as well as the entry, because it decides which
    // action the tap was given.
    return now == shown && trunk_manager::check_trunk_is_opened(&*now) == was_opened;
}

// Gives rewards only for a chest that is opened at this moment. Scrolling and redrawing wait for
// the manager's callback, when the chests may stand at other positions.
void city_trunk_dlg::take_rewards(int index)
{
    const std::optional<chest_entry> chest = m_trunk_manager->get_chest_by_id(index + 1);
    if (!chest || !trunk_manager::check_trunk_is_opened(&*chest))
        return;
    m_trunk_manager->give_trunk_rewards(index + 1, chest->n.value_or(""), guard([this] {
        scroll_to_chest_of_interest();
        update_dlg();
    }));
}

// Scrolls to the first opened chest, or failing that to the one in progress. With neither, the
// scroll position is left alone.
void city_trunk_dlg::scroll_to_chest_of_interest() const
{
    std::optional<int> target;
    std::optional<int> in_progress;
    // The slots beyond the chests held are empty, so the scan ends with the last chest.
    for (int position = 1; position <= m_trunk_manager->get_chest_count() && !target; ++position) {
        const std::optional<chest_entry> chest = m_trunk_manager->get_chest_by_id(position);
        if (trunk_manager::check_trunk_is_opened(chest ? &*chest : nullptr))
            target = position;
        else if (trunk_manager::check_trunk_is_in_progress(chest ? &*chest : nullptr))
            in_progress = position;
    }
    if (!target)
        target = in_progress;
    if (!target)
        return;
    const list_widget list(find_child("trunk_spinboard"));
    int page = 0;
    double scroll = 0;
    if (*target > page_centre) {
        // For chest 7 a tablet gets page 7 - 3 = 4 and a phone (7 - 1) / 5 = 1; both scroll by
        // four cell widths plus their own offset.
        page = is_tablet() ? *target - page_centre : (*target - 1) / page_size;
        scroll = (*target - page_centre) * list.cell_width() + (is_tablet() ? tablet_page_offset : phone_page_offset);
    }
    list.set_active_page(page);
    // Only the horizontal position changes; the vertical one is read back and kept.
    list.set_scroll_pos({scroll, list.scroll_pos().y});
}

// The bubbles.

rectangle city_trunk_dlg::rect_in_window(const widget& target) const
{
    const rectangle own = view().screen_rect();
    rectangle shown = target.screen_rect();
    shown.x -= own.x;
    shown.y -= own.y;
    return shown;
}

// Replaces an earlier slot bubble with one for this slot. The bubble gets a copy of the entry and
// a position counted from 1, whereas index counts from 0.
void city_trunk_dlg::open_slot_bubble(int index)
{
    m_select_trunk_bubble_dlg.end_dialog();
    const std::optional<chest_entry> chest = m_trunk_manager->get_chest_by_id(index + 1);
    const window bubble = create_dialog(trunk_bubble_dlg_name,
        trunk_bubble_params{
            .type_bubble = type_bubble::found_trunk,
            .trunk = chest,
            .trunk_idx = index + 1,
            .main_dlg_update_cb = guard([this] { update_dlg(); }),
        });
    bubble.set_parent(view());
    bubble.do_non_modal();
    m_select_trunk_bubble_dlg = bubble;

    const widget visible = find_child("visible_rect_spinboard");
    const list_widget list(find_child("trunk_spinboard"));
    // The bubble is kept within the visible part of the row; if the layout does not mark one, the
    // list's own frame serves.
    const rectangle area = rect_in_window(visible ? visible : list);
    const std::vector<widget> cells = list.get_cells();
    const object_info* info = chest && chest->n ? find_info(*chest->n) : nullptr;
    const std::string chest_type = info ? chest_type_of(*info) : "";
    // Gold and silver chests share a template. Everything else, including a chest without object
    // info, takes a bronze one chosen by whether the application is international.
    const std::string_view template_tag = chest_type == "silver" || chest_type == "gold" ? "gold_silver_trunk_bubble"
        : framework().application().is_international                                     ? "bronze_trunk_bubble"
                                                     : "bronze_trunk_bubble_2_reward";
    const widget bubble_template = find_child(template_tag);
    // Without a template or a matching cell the bubble stays where its own layout put it.
    if (bubble_template && index >= 0 && static_cast<std::size_t>(index) < cells.size())
        place_found_bubble(bubble, bubble_template, cells[static_cast<std::size_t>(index)].rect(), area);
}

// Centres the bubble over the cell, pushes it back inside the area, then shifts the tail the other
// way so that it still points at the cell.
void city_trunk_dlg::place_found_bubble(
    const window& bubble, const widget& bubble_template, const rectangle& cell, const rectangle& area) const
{
    const rectangle shape = rect_in_window(bubble_template);
    double x = cell.x + area.x - std::floor(shape.width / 2 - cell.width / 2);
    // With the area at 20, a cell at 0 of width 100 and a bubble of width 300, x is 20 - 100 = -80
    // and is raised to 20. The tail then goes to 150 + (-80 - 20) = 50, which is 70 in the window,
    // the middle of the cell.
    const double x0 = x;
    x = std::max(area.x, x);
    // This limit is applied last, so a bubble wider than the area keeps its right edge inside and
    // sticks out on the left.
    if (x + shape.width > area.x + area.width)
        x = area.x + area.width - shape.width;
    const widget tail = bubble.find_child("bubble_tail");
    const widget template_tail = bubble_template.find_child("bubble_tail");
    const widget tail_area = bubble_template.find_child("dynamic_area_tail");
    if (tail && template_tail && tail_area) {
        rectangle pointer = template_tail.rect();
        pointer.x = std::floor(shape.width / 2) + (x0 - x);
        // The tail may move only within the range the template marks, so near the ends of the row
        // it can stop short of the cell's middle.
        const rectangle bounds = tail_area.rect();
        pointer.x = std::max(bounds.x, pointer.x);
        if (pointer.x + pointer.width > bounds.x + bounds.width)
            pointer.x = bounds.x + bounds.width - pointer.width;
        tail.set_rect(pointer);
    }
    bubble.set_rect({x, shape.y, shape.width, shape.height});
}

// Leaves the chest and its position unset, which is how handle_touch() tells a sale bubble from a
// slot bubble. Its place comes from a shape in the layout named after the chest type.
void city_trunk_dlg::open_shop_bubble(const std::string& chest_type, const std::string& type_name)
{
    m_buy_trunk_bubble_dlg.end_dialog();
    const window bubble = create_dialog(trunk_bubble_dlg_name,
        trunk_bubble_params{
            .type_bubble = type_bubble::buy_trunk,
            .trunk_name = chest_type,
            .trunk_type_name = type_name,
            .main_dlg_update_cb = guard([this] { update_dlg(); }),
        });
    bubble.set_parent(view());
    bubble.do_non_modal();
    m_buy_trunk_bubble_dlg = bubble;
    if (const widget shape = find_child("trunk_" + chest_type + "_bubble")) {
        bubble.set_rect(rect_in_window(shape));
        if (const widget tail = shape.find_child("bubble_tail"))
            bubble.find_child("tooltip_tail_left").set_rect(tail.rect());
    }
}

// The reward buildings.

int city_trunk_dlg::building_cell_count() const
{
    // On phones 5 rewards make (5 + 1) / 2 = 3 cells.
    const int count = static_cast<int>(m_rewards.size());
    // Two buildings to a cell on phones; an odd last one leaves its low part empty.
    return framework().device().is_phone ? (count + 1) / 2 : count;
}

// Position counts from 1 and must not exceed the number of rewards, since it is used unchecked;
// both callers test it first.
void city_trunk_dlg::fill_building(std::size_t position, const widget& target) const
{
    const std::string& type_name = m_rewards[position - 1];
    const object_info* info = find_info(type_name);
    if (!info)
        return;
    // Hides the frames of all four levels first, so only the one for this building's rareness
    // remains.
    for (int rareness = 1; rareness <= 4; ++rareness)
        target.find_child("trunk_frame_rareness_" + to_text(rareness)).hide();
    target.find_child("trunk_frame_rareness_" + to_text(city_trunk_rareness::get_rareness(type_name))).show();
    ui_utils::set_picture(target.find_child("building_image"), info->shop_image_path);
    target.find_child("info_btn").set_action([type_name] { framework().dialogs().show_object_info_msgbox(type_name); });
}

void city_trunk_dlg::fill_building_cell(int index, const widget& cell) const
{
    if (framework().device().is_phone) {
        // Cell 2 asks for positions 5 and 6; with 5 rewards the sixth is skipped and that part
        // stays empty.
        const auto part_at = [&](std::string_view tag, std::size_t position) {
            if (position <= m_rewards.size())
                fill_phone_part(position, cell.find_child(tag));
        };
        part_at("building_top_cell", 2 * static_cast<std::size_t>(index) + 1);
        part_at("building_low_cell", 2 * static_cast<std::size_t>(index) + 2);
        return;
    }
    const std::size_t position = static_cast<std::size_t>(index) + 1;
    if (position > m_rewards.size())
        return;
    fill_building(position, cell);
    cell.find_child("building_reward_button_label").set_caption(tr("*CityTrunkBuildReward", "Build"));
    const std::string& type_name = m_rewards[position - 1];
    const object_info* info = find_info(type_name);
    if (!info)
        return;
    const amount count = game().get_barn_items_count_by_type_id(info->type_id);
    const widget build = cell.find_child("building_reward_button");
    if (count > 0) {
        cell.find_child("quantity_label").set_caption("x" + to_text(count));
        build.set_action([type_name] { city_trunk_utils::build_object(type_name); });
    } else {
        cell.find_child("quantity_bg").hide();
        // With none in storage the building cannot be placed, so the button is disabled as well as
        // faded.
        build.set_disabled(true).set_alpha(0.5);
        cell.find_child("reward_bg").set_disabled(true);
        dim_unless_marked(type_name, cell);
    }
}

// Puts a building view inside one half of a phone cell. In place of a build button, a tap opens a
// popup when the storage holds at least one; otherwise the button, arrows and quantity are hidden.
void city_trunk_dlg::fill_phone_part(std::size_t position, const widget& part) const
{
    if (!part)
        return;
    const rectangle frame = part.rect();
    const widget building = part.create_child("city_trunk_building", rectangle{0, 0, frame.width, frame.height});
    fill_building(position, building);
    const std::string& type_name = m_rewards[position - 1];
    const object_info* info = find_info(type_name);
    if (!info)
        return;
    const amount count = game().get_barn_items_count_by_type_id(info->type_id);
    if (count > 0) {
        building.find_child("quantity_label").set_caption("x" + to_text(count));
        building.find_child("arrow_up_fortune").hide();
        // The down arrow shows at rest and the up arrow while the popup is open. The callback
        // handed to the popup swaps them back.
        building.find_child("building_btn").set_action([this, position, building] {
            open_building_popup(position, building);
            building.find_child("arrow_up_fortune").show();
            building.find_child("arrow_down_fortune").hide();
        });
    } else {
        for (const std::string_view tag : {"building_btn", "arrow_down_fortune", "arrow_up_fortune", "quantity_bg"})
            building.find_child(tag).hide();
        dim_unless_marked(type_name, building);
    }
}

void city_trunk_dlg::open_building_popup(std::size_t position, const widget& part) const
{
    const window popup = create_dialog("city_trunk_building_popup_dlg",
        trunk_building_popup_params{
            .item_name = m_rewards[position - 1],
            .main_dlg_update_cb =
                [part] {
                    part.find_child("arrow_up_fortune").hide();
                    part.find_child("arrow_down_fortune").show();
                },
        });
    popup.set_parent(view());
    popup.do_modal();
    const rectangle own = view().screen_rect();
    const rectangle at = part.screen_rect();
    const rectangle size = popup.rect();
    // Sets the popup above the building with an overlap of 10: for a building at 300 and a height
    // of 120 it starts at 190 and ends at 310.
    popup.set_rect({at.x - own.x, at.y - own.y - size.height + 10, size.width, size.height});
}

// Timers, refreshes and notifications.

void city_trunk_dlg::on_timer(millis tick)
{
    if (!m_trunk_manager)
        return;
    // The two tick counters run separately, so the slot countdown and the window's own timer can
    // refresh at different rates.
    if (m_slot_ticks.is_due(tick) && m_slot_timer_widget) {
        const double left = m_trunk_manager->get_progress_time_remaining_sec();
        // Below zero the chest's time is over, so the slots are redrawn from the manager's state
        // instead of showing a negative time.
        if (left < 0)
            update_dlg();
        else
            m_slot_timer_widget.set_time(left);
    }
    if (!m_window_ticks.is_due(tick))
        return;
    // Nothing is written at zero or below, which leaves the expired caption in place. Expiry
    // itself is handled by the notification, not here.
    if (const double left = m_trunk_manager->get_time_remaning_sec(); left > 0)
        m_timer_label.set_time(left);
    // The price changes at a moment of the server's clock, however few turns the game has had since.
    if (m_force_cost_changes_at && game().get_server_time_msec() >= *m_force_cost_changes_at) {
        // Also moves or clears the moment of the next change; otherwise this branch would run
        // again on each window tick.
        update_dlg();
        if (city_trunk_bubble_dlg* bubble = find_trunk_bubble())
            bubble->update_cost_force();
    }
}

void city_trunk_dlg::follow_force_cost()
{
    const millis next = m_trunk_manager->get_chest_open_force_cost_next_time();
    // Turns a delay into a moment on the server's clock: at 1,000,000 with 60,000 to go it is
    // 1,060,000. Zero or less means no change is awaited.
    m_force_cost_changes_at = next > 0 ? std::optional(game().get_server_time_msec() + next) : std::nullopt;
}

// The common refresh for taps, timers, bubbles and notifications. It does nothing once the window
// is no longer alive, because callbacks can arrive late.
void city_trunk_dlg::update_dlg()
{
    if (!is_alive() || !m_trunk_manager)
        return;
    // Cleared before the redraw because fill_slot_cell() sets it again for a chest in progress;
    // clearing it afterwards would stop the countdown.
    m_slot_timer_widget = {};
    list_widget(find_child("trunk_spinboard")).update_content();
    list_widget(find_child("building_spinboard")).update_content();
    follow_force_cost();
}

void city_trunk_dlg::expired_dlg()
{
    // Must be set before the redraw below, as fill_slot_cell() reads it to lock and disable closed
    // chests. Opened chests keep their take action.
    m_is_expired = true;
    m_timer_label.set_caption(expired_caption);
    if (const trunk_config* config = get_trunk_config())
        for (const std::string& type_name : config->get_shop_items())
            if (const object_info* info = find_info(type_name))
                find_child("trunk_" + chest_type_of(*info)).set_disabled(true);
    list_widget(find_child("trunk_spinboard")).update_content();
}

void city_trunk_dlg::try_close_dialog()
{
    if (!m_trunk_manager->is_action_active())
        close();
}

void city_trunk_dlg::notify_callback(const notification& event)
{
    if (!m_trunk_manager)
        return;
    // The chests are the country's: a refusal, a command run again or an outside change may move them in silence.
    if (event.is(events::country_state_changed))
        return update_dlg();
    if (event.provider_id != trunk_provider)
        return;
    const bool refresh = event.is(trunk_action_started) || event.is(trunk_dropped) || event.is(trunk_in_progress) ||
        event.is(trunk_opened) || event.is(trunk_rewards_taken) || event.is(trunk_bought);
    const bool expired = event.is(trunk_action_expired);
    // Taking rewards counts too: after expiry the window may have stayed open for remaining
    // chests, and each take checks again whether it can close.
    const bool close_rule = event.is(trunk_rewards_taken) || expired || event.is(trunk_action_finished);
    if (refresh)
        update_dlg();
    if (expired)
        expired_dlg();
    // Closing comes last, so the redraw and the expired state are applied while the window is
    // still there.
    if (close_rule)
        try_close_dialog();
}

// Touches.

void city_trunk_dlg::handle_touch(const touch_event& touch)
{
    if (touch.action != touch_action_press && touch.action != touch_action_move)
        return;
    city_trunk_bubble_dlg* bubble = find_trunk_bubble();
    if (!bubble)
        return;
    const rectangle own = view().screen_rect();
    const vector2 point{touch.point.x - own.x, touch.point.y - own.y};
    const rectangle frame = bubble->view().rect();
    // The point goes from screen to window to bubble coordinates, since is_touch_inside() measures
    // from the bubble's origin.
    if (bubble->is_touch_inside({point.x - frame.x, point.y - frame.y}))
        return;
    if (bubble->trunk_idx) {
        const widget list = find_child("trunk_spinboard");
        const rectangle at = rect_in_window(list);
        const widget cell = list.find_child(cell_tag(static_cast<int>(*bubble->trunk_idx) - 1));
        // Cell frames are relative to the list, so the list's origin is taken off the point first;
        // the panel below is compared in window coordinates.
        if (cell && ui_utils::point_in_rect(point.x - at.x, point.y - at.y, cell.rect()))
            return;
    } else if (const widget panel = find_child("trunk_" + bubble->trunk_name)) {
        if (ui_utils::point_in_rect(point.x, point.y, rect_in_window(panel)))
            return;
    }
    bubble->close();
}

void city_trunk_dlg::end_dialog()
{
    if (city_trunk_bubble_dlg* bubble = find_trunk_bubble())
        bubble->close();
    // A confirmation still waiting for an answer is ended too, so that it does not outlive the
    // window it was asked from.
    if (const window confirmation = framework().windows().find_window(confirm_action_tag); confirmation.is_modal())
        confirmation.end_dialog();
    m_timer_label = {};
    m_slot_timer_widget = {};
}

void city_trunk_dlg::on_info_button_pressed() const
{
    show_dialog(info_dlg_3_cells,
        info_dlg_params{
            .m_title = tr("*CityTrunkInfoDlgCaption", "Chests with surprise"),
            .m_vector_plates =
                {
                    {"*CityTrunkInfoCell_1", "Develop your Tarvelund", "chest_with_surprise_info_1"},
                    {"*CityTrunkInfoCell_2", "Find gold, silver and bronze chests", "chest_with_surprise_info_2"},
                    {"*CityTrunkInfoCell_3", "Open them and get unique buildings and other prizes!",
                        "chest_with_surprise_info_3"},
                },
        });
}

// The name registered here is also the one build() loads the window's content by, so the two must
// stay the same.
void register_trunk_window(module_registry& modules)
{
    modules.add<city_trunk_dlg>(trunk_dlg_name);
}

} // namespace city::chests
