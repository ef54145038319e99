/*
 * Runs the two windows of the update announcement: one leads to the store, the other sends the
 * gold into the top panel once the quest is done. Both read the sum from the quest's rolls for
 * "complete", the first taking the first gold item and the second the last. The first window
 * settles its quest on opening, then follows the time left on its timer and closes when the quest
 * is no longer active. The second starts its flight from the button, or on closing if the button
 * was not used.
 */
#include "announcements/build_announce.h"

#include "announcements/build_announce_content.h"
#include "core/string_extensions.h"
#include "core/ui_animations.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_state.h"
#include "engine/offers/restart_events.h"
#include "engine/platform/browser.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/hud.h"
#include "engine/ui/layouts.h"
#include "engine/ui/list.h"
#include "support/containers.h"

namespace city::announcements {
namespace {

constexpr std::string_view mark_group = "build_announce";
constexpr std::string_view mark_prefix = "event_end_time_";
constexpr int frame_type = 1;

std::string mark_key(vorn_quest_id id)
{
    return fmt::format("{}{}", mark_prefix, id);
}

std::string tablet_name(std::string_view name)
{
    return ui_utils::get_device_texture_name(name);
}

} // namespace

amount reward_gold_quantity(vorn_quest_id quest_id, which_gold which)
{
    const vorn_quest* quest = quests_processor().get_quest_by(quest_id);
    if (!quest)
        return 0;
    std::optional<amount> found;
    // With gold items of 5 and 8 in this order, first keeps 5 because found is already set, and
    // last overwrites it with 8. The optional marks "nothing found yet", so a leading gold item of
    // 0 still counts as the first.
    for (const vorn_drop_roll_info& roll : quest->rewards.get_drop_action_rolls("complete"))
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == "gold" && (which == which_gold::last || !found))
                found = item.min_quantity;
    return found.value_or(0);
}

// The announcement.

void build_announce::on_init_dialog()
{
    // The event wins over the quest id. With neither, or with a quest that is unknown or inactive,
    // the window closes before m_quest is set, which is why update and end_dialog test it for
    // null.
    const vorn_quest* quest = nullptr;
    if (event)
        quest = event->quest_event_base;
    else if (quest_id)
        quest = quests_processor().get_quest_by(*quest_id);
    if (!quest || !quest->is_active())
        return close();
    m_quest = quest;
    m_remaining_time = quest_api::get_quest_remaining_time(*quest);

    if (quest->id == announce_with_reward_id || quest->id == announce_with_reward_id_fake)
        store_shown_mark();
    host().set_draw_arg_type(frame_type);
    bind_delegate("spinboard_delegate",
        {
            .get_cell_count = [] { return count_of(framework().component<build_announce_content>().pages); },
            .create_cell =
                [this](const widget& list, int index, const rectangle& rect) {
                    const widget cell = list.create_child(rect);
                    fill_page(index, cell);
                    return cell;
                },
        });
    load_content(module_name());
    fill_content();
    pager_widget(child("spinboard_pager")).bind(child("spinboard"));
}

/// Once for each run of the quest, which its end time tells apart.
void build_announce::store_shown_mark() const
{
    preference_store& preferences = framework().preferences();
    const std::string end_time = to_text(m_quest->end_date_time);
    // An equal mark ends the work here, so reopening the window during the same run does not save
    // the game again.
    if (preferences.get_string(mark_group, mark_key(m_quest->id), "") == end_time)
        return;
    preferences.set_string(mark_group, mark_key(m_quest->id), end_time);
    framework().game_state().save_game();
}

void build_announce::fill_content()
{
    // The event's main quest is preferred, then the given id, then the shown quest. The fake id is
    // swapped so that the gold is looked up in quest 10061408, while m_quest and the countdown
    // stay with the quest that was opened.
    vorn_quest_id reward_quest = event ? event->get_main_event_quest_id() : quest_id.value_or(m_quest->id);
    if (reward_quest == announce_with_reward_id_fake)
        reward_quest = announce_with_reward_id;
    m_reward_gold_quantity = reward_gold_quantity(reward_quest, which_gold::first);

    const widget reward_container = child("reward_container");
    if (m_reward_gold_quantity > 0) {
        const widget value = child("reward_text_value");
        value.set_caption(replace_fields(value.caption(), {{"value", m_reward_gold_quantity}}));
        // With a reward but no time left, the container stays as the layout has it; update later
        // sets its visibility from both values.
        if (m_remaining_time > 0) {
            reward_container.show();
            child("time_text").set_time(static_cast<double>(m_remaining_time));
        }
        child("update_app_button_text").set_caption(tr("*CityAnonsToStoreWithReward", "Get reward"));
    } else {
        reward_container.hide();
    }
    child("update_app_button").set_action([] { go_to_update_page(); });
}

void build_announce::fill_page(int index, const widget& cell) const
{
    const auto& pages = framework().component<build_announce_content>().pages;
    if (index < 0 || index >= count_of(pages))
        return;
    const build_announce_page& page = pages[static_cast<std::size_t>(index)];
    // The rectangle is taken before loading and set again after it, so the cell keeps the place
    // the list gave it.
    const rectangle rect = cell.rect();
    cell.load_content("build_announce_cell");
    cell.set_rect(rect);
    cell.child("announce_cell_text").set_caption(page.text);
    cell.child("announce_cell_bg")
        .set_texture_name(tablet_name(page.bg_texture_name))
        .set_ready_progress_as_indicator();
}

void build_announce::on_timer(millis tick)
{
    if (!m_updates.is_due(tick))
        return;
    update();
}

void build_announce::update()
{
    if (!m_quest)
        return;
    if (!m_quest->is_active())
        return close();
    m_remaining_time = quest_api::get_quest_remaining_time(*m_quest);
    // The time can run out while the window is open. The container then disappears, although the
    // reward, read once on opening, is still above 0.
    child("reward_container").set_visible(m_reward_gold_quantity > 0 && m_remaining_time > 0);
    child("time_text").set_time(static_cast<double>(m_remaining_time));
}

void build_announce::end_dialog()
{
    // Only 10061408 fires the event, not the fake id, although both store a shown mark. A window
    // that closed before it had a quest fires nothing.
    if (m_quest && m_quest->id == announce_with_reward_id)
        framework().notify_center().fire_event(quests_new_event_started, call_sync, announce_with_reward_id);
}

// The reward.

void build_announce_complete_dlg::on_init_dialog()
{
    if (!event) {
        errlog("[build_announce_complete_dlg] the input event is empty");
        return close();
    }
    host().set_theme_flags(theme_flag_close);
    load_content(module_name());
    host().center_dialog();
    // Created only when there is an event, so on_timer has to check it for null.
    m_lifts = std::make_shared<ui_utils::lifted_widgets>();

    child("anons_complete_title_label").set_caption(tr("*CityAnonsCompleteTitle", "Reward!"));
    const amount quantity = reward_gold_quantity(event->get_main_event_quest_id(), which_gold::last);
    child("anons_complete_description_label")
        .set_caption(
            replace_fields(tr("*CityAnonsCompleteDescr", "Congratulations, you get {count} tb for the update."),
                {{"count", quantity}}));
    const widget reward = child("reward_quantity");
    reward.set_caption(replace_fields(reward.caption(), {{"value", quantity}}));
    child("take_reward_button").set_action([this] { start_flight(); });
}

// The button and end_dialog both lead here, and m_start_anim allows a single flight. It is set
// only after the icon is found, because the icon gives the flight its start and width.
void build_announce_complete_dlg::start_flight()
{
    const widget icon = find_child("icon_tarvbucks");
    if (!icon || m_start_anim)
        return;
    m_start_anim = true;
    const rectangle from = icon.screen_rect();
    // The flight ends after the window may have: it puts the top panel back either way.
    auto close_window = guard([this] { close(); });
    const std::string image = tablet_name("slot_icon_tarvbucks");
    // The callback copies the shared pointer, so the lifted widgets still exist if it runs after
    // the window is destroyed. Closing goes through the guard because it needs the window itself.
    const widget picture = ui_utils::play_custom_pick_animation_to_desktop_icon(
        {from.x, from.y}, image, hud_tags::gold, m_lifts.get(),
        [lifts = m_lifts, close_window] {
            lifts->put_all_back();
            close_window();
        },
        from.width);
    if (picture)
        picture.set_tag("picked_" + image);
}

void build_announce_complete_dlg::on_timer(millis tick)
{
    // The first tick has no predecessor and counts as 0. Ticks of 5000 and 5016 thus give steps of
    // 0 and then 16 milliseconds, not a first jump of 5 seconds.
    const millis elapsed = m_last_tick == 0 ? 0 : tick - m_last_tick;
    m_last_tick = tick;
    if (m_lifts)
        m_lifts->step(static_cast<double>(elapsed) / ms_per_second);
}

void build_announce_complete_dlg::end_dialog()
{
    // Closing without the button still plays the flight. When the flight's own end closes the
    // window, the flag is already set and no second one starts.
    if (!m_start_anim)
        start_flight();
}

} // namespace city::announcements
