/*
 * Shows the running order in two lists and carries shipping and expiry through to flying rewards.
 * read_board copies the orders and the deadline out of the model; refresh_columns copies the
 * orders again and redraws the pairs before the rewards, since filling the pairs counts the full
 * ones and that count decides which rewards are earned. Shipping and expiry both end in fly, whose
 * last flight runs refresh. on_timer locks the board when its time is up, and refresh unlocks it.
 * Slot and next-order bubbles share one layout tag, so one is closed before another opens.
 */
#include "events/new_year_2019/board/board_orders_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/board/board_order_bubbles.h"
#include "events/new_year_2019/board/new_year_2019_commands.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_sounds.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "support/containers.h"
#include "support/text.h"
#include "ui_common/mechanics_info.h"

namespace city::new_year {
namespace {

constexpr std::string_view prefix = "[board_orders] ";
// Pair cells and reward cells both have this many widgets, so anything beyond the second slot or
// reward entry is not drawn.
constexpr int slot_widgets = 2;
// Without the first workroom the pairs list still gets three cells, whose slots fill_pair_cell
// hides.
constexpr int workroom_missing_cells = 3;
constexpr std::string_view points_item = "santa_village_point";
constexpr std::string_view active_pair_marker = "nyOrdersSmallIconActive";

// Pair 2, slot 1 gives board_order_bubble_2_1. handle_touch remembers this text and
// open_slot_bubble compares against it, so the same slot must give the same tag each time.
std::string slot_bubble_tag(std::int64_t pair, std::int64_t slot)
{
    return fmt::format("board_order_bubble_{}_{}", pair, slot);
}

/// Where a reward flies on the city screen.
std::string flight_target(std::string_view type_name)
{
    // Points fly to the button of the active main event. With no such event the name is empty, and
    // fly still finishes if the flight does not start.
    if (type_name == points_item) {
        const auto& link = competitions::competition_scripting().get_competition_link_quest_data();
        const vorn_quest* event =
            link.active_main_event_id ? quests_processor().get_quest_by(*link.active_main_event_id) : nullptr;
        return event ? "competition_button_" + event->event : "";
    }
    if (type_name.find("chest_ny2019") != std::string_view::npos ||
        type_name.find("key_ny2019") != std::string_view::npos)
        return "ButtonNewYear2019Chests";
    return "storage_button";
}

/// A reward leaves from the upper left corner of its picture.
vector2 top_left(const rectangle& rect)
{
    // Screen y grows upwards here, so the upper edge is y plus height: a picture at (10, 20) sized
    // 30 by 40 starts its flight at (10, 60).
    return {rect.x, rect.y + rect.height};
}

} // namespace

void board_orders_dlg::on_init_dialog()
{
    bind_delegate("slot_table_delegate",
        cells_from(
            "board_order_slot", [this] { return pair_cell_count(); },
            [this](int index, const widget& cell) { fill_pair_cell(index, cell); }));
    bind_delegate("slot_reward_table_delegate",
        cells_from(
            "board_order_slot_reward",
            [this] {
                const room_board_order* order = active_order();
                return order && order->p ? count_of(*order->p) : 0;
            },
            [this](int index, const widget& cell) { fill_reward_cell(index, cell); }));
    bind_action("move_first_fabric", [] {
        const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
        const game_object* workroom = manager
            ? quests_processor().find_object_on_field_by_quest_tag(manager->get_first_factory_quest_tag())
            : nullptr;
        if (!workroom)
            return;
        framework().scene_view().focus_on_object(*workroom, true);
        framework().windows().close_all_modals();
    });
    bind_action("show_next_order", [this] { show_next_order(); });
    bind_action("shipping_order", [this] { ship_order(); });

    host().set_theme_flags(theme_flag_close | theme_flag_info);
    load_content(board_orders_dlg_name);
    host().center_dialog();

    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        errlog("{}error: can't get manager ", prefix);
    // Set here and nowhere else, so a window opened without the workroom stays in that state
    // through later refreshes. It must be known before refresh_columns, because the pair cells
    // depend on it.
    m_first_workroom = manager && !field().get_objects_by_quest_tag(manager->get_first_factory_quest_tag()).empty();
    read_board();

    if (!m_first_workroom) {
        show_workroom_missing();
    } else {
        show_tape(false);
        apply_no_connection_rule();
    }
    show_time_left();
    refresh_columns();
}

void board_orders_dlg::on_post_init_dialog()
{
    child("info_button").set_action([this] { show_info(); });
}

// Null without a manager. The pointer is fetched anew for each use and not kept.
ny_2019_room_board_orders* board_orders_dlg::board() const
{
    new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    return manager ? &manager->get_room_board_orders() : nullptr;
}

// With no model the orders are empty, the deadline is 0 and the board is not endless, which
// apply_no_connection_rule treats as waiting for an order.
void board_orders_dlg::read_board()
{
    const ny_2019_room_board_orders* model = board();
    m_orders = model ? model->get_data() : room_board_orders();
    m_end_date = model ? model->next_expire_time : 0;
    m_endless = model && model->endless_expire_time;
}

void board_orders_dlg::show_time_left() const
{
    if (m_endless) {
        child("date_time").set_caption("--:--:--");
        return;
    }
    // A deadline of 1000 at server time 940 shows 60 seconds. Once the deadline has passed the
    // difference is negative and the caption keeps its last value.
    const std::int64_t remaining = m_end_date - game().get_server_time_sec();
    if (remaining >= 0)
        child("date_time").set_time(static_cast<double>(remaining));
}

// The first order is the running one and the second is the next. The pointer leads into m_orders,
// so it must not be kept across read_board or refresh_columns, which replace that vector.
const room_board_order* board_orders_dlg::active_order() const
{
    return m_orders.empty() ? nullptr : &m_orders.front();
}

void board_orders_dlg::show_workroom_missing()
{
    child("no_order_tape").show();
    child("fade_widget").show();
    child("move_first_fabric").show();
    child("panel_bg_content").hide();
    child("no_order_label").set_caption(tr("*CityNewYear2019BuildFurstSantaWorkroom", "Clear the factory soldiers"));
}

void board_orders_dlg::show_tape(bool shown)
{
    child("no_order_tape").set_visible(shown);
    child("fade_widget").set_visible(shown);
    child("panel_bg_content").set_visible(!shown);
}

/// Between two orders the board waits for the one that was asked for.
void board_orders_dlg::apply_no_connection_rule()
{
    // A deadline of 0 means no order is running, except on an endless board, which needs no
    // deadline.
    const bool waiting = m_end_date == 0 && !m_endless;
    show_tape(waiting);
    if (waiting)
        child("no_order_label").set_caption(tr("*CityNewYear2019_NoInternet", "Need internet connection"));
}

/// The bubbles are the dialog's children, wherever their anchors stand in it.
rectangle board_orders_dlg::rect_in_dialog(const widget& anchor) const
{
    // An anchor at (300, 200) on the screen, in a dialog at (100, 50), gives (200, 150); the size
    // stays as it is.
    const rectangle rect = anchor.screen_rect();
    const rectangle origin = view().screen_rect();
    return {rect.x - origin.x, rect.y - origin.y, rect.width, rect.height};
}

// The pairs column.

int board_orders_dlg::pair_cell_count() const
{
    if (!m_first_workroom)
        return workroom_missing_cells;
    const room_board_order* order = active_order();
    return order && order->p ? count_of(*order->p) : 0;
}

void board_orders_dlg::fill_pair_cell(int index, const widget& cell)
{
    cell.set_tag(fmt::format("widget_{}", index));
    // List cells count from 0 and pairs from 1, so cell 0 draws pair 1. The slot loop counts from
    // 1 too and steps back by one for element_at.
    const std::int64_t pair = index + 1;
    const room_board_order* order = active_order();
    // Stays null without the workroom, even if the model has an order, so both slots are hidden
    // and nothing is counted as full.
    const board_pair* data = m_first_workroom && order ? order->pair(pair) : nullptr;
    for (int slot = 1; slot <= slot_widgets; ++slot) {
        const widget slot_widget = cell.child(fmt::format("slot_it_{}_bg", slot));
        const board_slot* slot_data = data && data->s ? element_at(*data->s, slot - 1) : nullptr;
        if (!slot_data) {
            slot_widget.hide();
            continue;
        }
        fill_slot(slot_widget, pair, slot, *slot_data);
    }
    // Adds to the count that refresh_columns set to 0; filling the same cell twice without that
    // reset would count its pair twice.
    if (data && data->is_full())
        ++m_full_pairs;
}

void board_orders_dlg::fill_slot(
    const widget& slot_widget, std::int64_t pair, std::int64_t slot, const board_slot& data)
{
    slot_widget.show();
    const widget image = slot_widget.child("item_texture");
    if (const object_info* info = find_info(data.it))
        ui_utils::set_picture(image, info->image_path);
    // A slot with no toys in yet is drawn half transparent; the first toy makes it solid.
    image.set_alpha(data.qa == 0 ? 0.5 : 1.0);
    slot_widget.child("name").set_caption(data.it);
    slot_widget.child("quantity")
        .set_caption(replace_fields(
            tr("*CityMilitaryBaseProgressLabel", "{value1}/{value2}"), {{"value1", data.qa}, {"value2", data.iq}}));
    slot_widget.child("complete_icon").set_visible(data.is_full());
    // Only the two numbers are captured. A reference to data would dangle once a refresh replaces
    // m_orders.
    slot_widget.set_action([this, pair, slot] { open_slot_bubble(pair, slot); });
}

void board_orders_dlg::open_slot_bubble(std::int64_t pair, std::int64_t slot)
{
    const std::string tag = slot_bubble_tag(pair, slot);
    // The touch now in progress has just closed this very bubble, so pressing its slot again shuts
    // it rather than reopening it. Another slot's tag differs and opens as usual.
    if (m_closed_bubble_tag == tag)
        return;
    close_bubble();
    // The callback redraws the columns and does not call refresh, so an answer to a bubble's
    // command leaves the lock and the countdown alone.
    board_order_bubble_params params{
        .pair = pair,
        .slot = slot,
        .init_tag = tag,
        .m_update_board_order_cb = guard([this] { refresh_columns(); }),
    };
    // A slot without an anchor in the layout still opens its bubble, with bubble_rect and pair_idx
    // left empty.
    if (const widget anchor = find_child(fmt::format("{}_{}_bubble", pair, slot))) {
        params.bubble_rect = rect_in_dialog(anchor);
        params.pair_idx = pair;
    }
    const window bubble = create_dialog(board_order_bubble_dlg_name, std::move(params));
    bubble.set_parent(view());
    bubble.do_non_modal();
}

// The reward column.

void board_orders_dlg::fill_reward_cell(int index, const widget& cell)
{
    cell.set_tag(fmt::format("widget_{}", index));
    const int step = index + 1;
    const room_board_order* order = active_order();
    const reward_step* rewards = order ? order->reward(step) : nullptr;
    // The ladder goes by how many pairs are full, not by which: with pairs 1 and 3 full the count
    // is 2, so steps 1 and 2 are earned and step 3 is not.
    const bool earned = step <= m_full_pairs;
    for (int entry = 1; rewards && entry <= std::min(slot_widgets, count_of(*rewards)); ++entry) {
        const widget entry_widget = cell.child(fmt::format("slot_reward_it_{}_bg", entry));
        for (const auto& [type_name, quantity] : (*rewards)[static_cast<std::size_t>(entry - 1)]) {
            // A type with no info gets no picture and enters neither list, so nothing flies for
            // it.
            const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(type_name);
            if (!info)
                continue;
            entry_widget.child("quantity")
                .set_caption(type_name == points_item ? to_text(quantity) : fmt::format("x{}", quantity));
            // Step 2, entry 1 becomes reward_2_1. The picture takes this tag so that fly can find
            // it again by the text stored in the lists, with no widget being held across redraws.
            const std::string image_tag = fmt::format("reward_{}_{}", step, entry);
            ui_utils::set_picture(entry_widget.child("reward_texture").set_tag(image_tag), info->image_path);
            m_full_list.push_back({image_tag, info});
            if (earned)
                m_earned_list.push_back({image_tag, info});
        }
    }
    const std::string marker = ui_utils::get_texture_name(active_pair_marker);
    // The row holds a few markers: a row far down a long order looks for no more of them than it has.
    for (int number = 1; number <= step; ++number) {
        const widget left = cell.find_child(fmt::format("small_icon_{}_left", number));
        const widget right = cell.find_child(fmt::format("small_icon_{}_right", number));
        if (!left && !right)
            break;
        left.set_image_name(marker);
        right.set_image_name(marker);
    }
    cell.child("complete_icon").set_visible(earned);
}

// Refreshes.

void board_orders_dlg::refresh_columns()
{
    if (!host().attached())
        return warnlog("{}Warning! Invalid dialog", prefix);
    m_full_pairs = 0;
    m_full_list.clear();
    m_earned_list.clear();
    const ny_2019_room_board_orders* model = board();
    m_orders = model ? model->get_data() : room_board_orders();
    list_widget(child("slot_table")).update_content();
    list_widget(child("slot_reward_table")).update_content();
}

// The full redraw: unlike refresh_columns it also reads the deadline, sets the tape and lifts the
// lock. No other method clears m_locked, so every path out of a run-out order has to come through
// here.
void board_orders_dlg::refresh()
{
    if (!host().attached())
        return warnlog("{}Warning! Invalid dialog", prefix);
    // A deadline taken back or moved on shows at once, not at the countdown's next step.
    read_board();
    show_time_left();
    refresh_columns();
    if (m_first_workroom)
        apply_no_connection_rule();
    m_locked = false;
}

// Without the animation the board is redrawn at once and an open bubble follows it. With it the
// redraw is left to the end of the flights, as the reward pictures must stay in place to fly from.
void board_orders_dlg::unpdate_board_orders_data(bool animation_reward)
{
    if (!animation_reward) {
        refresh();
        if (auto* open = desktop().find_child(board_order_bubble_tag).scripting_object<order_bubble>())
            open->follow_board();
        return;
    }
    // The expiry has been answered: the order has ended for good, and an open bubble closes as at its end. The model
    // has shifted the order already: the earned rewards are those of the columns as they stand.
    close_bubble();
    // Taking the remembered list also empties it, so it serves one expiry only. If the timer had
    // not yet noticed the time running out there is none, and the rewards now drawn as earned are
    // used.
    const std::vector<reward_icon> earned = std::exchange(m_ran_out_earned, std::nullopt).value_or(m_earned_list);
    fly(earned);
}

// The buttons.

void board_orders_dlg::show_next_order()
{
    // Needs a second order to show, and like open_slot_bubble ignores the touch that has just
    // closed the same bubble.
    if (m_closed_bubble_tag == next_board_order_bubble_init_tag || m_orders.size() < 2)
        return;
    close_bubble();
    const window bubble = create_dialog(next_board_order_bubble_dlg_name,
        next_board_order_bubble_params{m_orders[1], std::string(next_board_order_bubble_init_tag)});
    bubble.set_parent(view());
    bubble.do_non_modal();
    if (const widget anchor = find_child(next_board_order_bubble_init_tag))
        bubble.set_rect(rect_in_dialog(anchor));
}

// Full slots go straight to the complete-order command; any shortage opens the window that offers
// the completion for tarvbucks. An order without pairs does nothing.
void board_orders_dlg::ship_order()
{
    const room_board_order* order = active_order();
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!order || !order->p || order->p->empty() || !manager)
        return;
    const std::string board_name = manager->get_new_year_board_name();

    std::vector<need_build_entry> need_build;
    for (const board_pair& pair : *order->p)
        for (const board_slot& slot : pair.s.value_or(std::vector<board_slot>())) {
            if (slot.qa >= slot.iq)
                continue;
            // Shortages of the same toy are added up: slots lacking 2 and 3 of one type give a
            // single entry of 5. Full slots were skipped above, so each quantity is positive.
            need_build_entry* entry =
                find_first(need_build, [&](const need_build_entry& each) { return each.type_name == slot.it; });
            if (entry)
                entry->quantity += slot.iq - slot.qa;
            else
                need_build.push_back({slot.it, slot.iq - slot.qa});
        }
    const amount price = completion_price(*order, board_name);

    // The rewards that fly are those of the order shipped, as the board shows it now: a fill of the next order,
    // or a refusal taken back, may redraw the board before the answer comes.
    const widget button = child("shipping_order");
    if (!need_build.empty()) {
        show_dialog(board_orders_need_build_dlg_name,
            board_orders_need_build_params{
                std::move(need_build), price, guard([this, full = m_full_list](bool completed) {
                    // A refusal redraws the board and gives the button back at once. After a
                    // purchase the button stays off until fly has finished, and only then is it
                    // switched on again.
                    if (!completed) {
                        refresh();
                        child("shipping_order").set_active(true);
                        return;
                    }
                    child("shipping_order").set_active(false);
                    // Buying the completion fills every pair.
                    fly(full);
                })});
        return;
    }
    // Switched off before sending, so a second press cannot ship the order again while the answer
    // is awaited. Success turns it back on at the end of fly, an error directly.
    button.set_active(false);
    new_year2019_commands::send_room_board_complete_order(board_name, guard([this, earned = m_earned_list] {
        new_year_2019_sounds::play_sample("sending_order");
        fly(earned);
    }),
        guard([this] { child("shipping_order").set_active(true); }));
}

// Only the last icon carries done: of three, index 2 does, and the other two get an empty
// callback. The board is thus refreshed once, and with no icons at all it is refreshed
// immediately.
void board_orders_dlg::fly(const std::vector<reward_icon>& icons)
{
    if (!host().attached())
        return warnlog("{}Warning! Invalid dialog", prefix);
    const auto done = guard([this] {
        refresh();
        child("shipping_order").set_active(true);
    });
    if (icons.empty())
        return done();

    // A copy of its own, so the loop does not depend on the caller's vector while done redraws the
    // board.
    const std::vector<reward_icon> flying = icons;
    for (std::size_t index = 0; index < flying.size(); ++index) {
        const bool last = index + 1 == flying.size();
        const widget image = find_child(flying[index].tag);
        const widget picture = image
            ? ui_utils::play_custom_pick_animation_to_desktop_icon(top_left(image.screen_rect()),
                  flying[index].info->shop_image_path, flight_target(flying[index].info->type_name), &m_lifted,
                  last ? done : callback())
            : widget();
        // The refresh must not wait for a flight that never starts.
        if (last && !picture)
            done();
    }
}

void board_orders_dlg::show_info() const
{
    const room_info* room = get_room_info(game().room_id);
    // Without room info the tag becomes new_year_2019_board_orders.
    const std::string tag = fmt::format("{}_board_orders", room ? room->baner : "new_year_2019");
    const window info = show_mechanics_info(tag,
        {.steps = info_steps::three,
            .default_title = "Orders board",
            .default_captions = {"Fill the boxes with toys", "Get rewards for each completed pair of boxes",
                "The more pairs you fill, the higher the reward will be"},
            .theme = lumo_dialog_theme_type::wood});
    if (!info)
        errlog("{}error: invalid mechanics_info_images", prefix);
}

// Timer, touches and closing.

void board_orders_dlg::on_timer(millis tick)
{
    // The first tick only sets the starting point, so that the first difference is taken from a
    // real tick.
    if (!m_next_step) {
        m_next_step = tick + ny_2019_room_board_orders::timer_step;
        m_last_step = tick;
        return;
    }
    // With a step of 100 and a first tick at 5000, 5100 still returns and 5101 goes on, moving the
    // limit to 5200. The limit advances from its old value rather than from the tick, so late
    // ticks do not shift the rhythm.
    if (tick <= *m_next_step)
        return;
    *m_next_step += ny_2019_room_board_orders::timer_step;

    if (!m_endless) {
        show_time_left();
        if (ny_2019_room_board_orders::is_time_up(m_end_date, m_endless) && m_first_workroom) {
            // The board as drawn has run out and takes no input until it is drawn again. A slot's bubble goes with the
            // order itself: while the order's time is up, or once its expiry has been answered. An expiry on its way
            // has moved the order on already, and a refusal brings it back as the bubble still shows it.
            const ny_2019_room_board_orders* model = board();
            if (model && model->is_order_time_up())
                close_bubble();
            // Copied only on the step that locks the board. Later steps find it locked and keep
            // the copy, since a redraw may have put another order's rewards in m_earned_list; so
            // this has to come before lock.
            if (!m_locked)
                m_ran_out_earned = m_earned_list;
            lock();
        }
    }
    // Moves the flying pictures by the seconds since the last step taken, 250 ms giving 0.25.
    m_lifted.step(static_cast<double>(tick - std::exchange(m_last_step, tick)) / ms_per_second);
}

void board_orders_dlg::lock()
{
    // The timer comes here on every step while the time is up; only the first call reaches the
    // host.
    if (std::exchange(m_locked, true))
        return;
    host().lock_interface();
}

// A press outside the open bubble closes it and notes its tag; until the release clears the note,
// that same bubble cannot be opened again.
void board_orders_dlg::handle_touch(const touch_event& touch)
{
    if (touch.action == touch_action_release) {
        m_closed_bubble_tag.clear();
        return;
    }
    const widget bubble = desktop().find_child(board_order_bubble_tag);
    const auto* open = bubble.scripting_object<order_bubble>();
    // The bubble wants its own coordinates: a touch at (350, 220) on a bubble at (300, 200) is
    // passed as (50, 20).
    if (!open || open->is_touch_inside(touch.point - vector2(bubble.screen_rect())))
        return;
    m_closed_bubble_tag = open->get_init_tag();
    window(bubble).end_dialog();
}

void board_orders_dlg::close_bubble() const
{
    window(desktop().find_child(board_order_bubble_tag)).end_dialog();
}

void board_orders_dlg::end_dialog()
{
    // Pictures still in flight are returned to their places before the rest of the window's state
    // is cleared.
    m_lifted.put_all_back();
    close_bubble();
    m_orders.clear();
    m_full_list.clear();
    m_earned_list.clear();
    m_ran_out_earned.reset();
}

} // namespace city::new_year
