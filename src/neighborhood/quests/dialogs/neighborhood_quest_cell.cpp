/*
 * Fills one cell of the quest list for a waiting clan quest and keeps its countdown running.
 * `create_cell` looks the quest up by position, loads the layout and fills the caption, progress
 * and tap actions; `on_timer_tick` then rewrites just the timer label about once a second. No
 * quest is stored: both paths go through `quest_at` again, so the label follows whichever quest
 * holds that position at the time.
 */
#include "neighborhood/quests/dialogs/neighborhood_quest_cell.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/input_widgets.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

constexpr millis countdown_period = 1000;

// Logs when the manager is absent, so it serves the one-off fill; the repeated timer path does its
// own silent lookup.
generated_quests_manager* find_manager()
{
    auto* manager = framework().find_component<generated_quests_manager>();
    if (!manager)
        errlog("[is_generated_quests_manager_valid] generated_quests_scripting is nil");
    return manager;
}

/// The quest at the cell's position among the waiting clan quests.
shared_quest quest_at(const generated_quests_manager& manager, vorn_quest_id position)
{
    // The list is fetched anew on each call and a position outside it gives null, so callers must
    // check. With two waiting quests, positions 0 and 1 resolve, while 2 and -1 give null; the
    // sign is tested before the cast to an unsigned index.
    const std::vector<shared_quest> waiting = manager.get_waiting_generated_quests_natural();
    return position >= 0 && position < static_cast<vorn_quest_id>(waiting.size())
        ? waiting[static_cast<std::size_t>(position)]
        : nullptr;
}

} // namespace

void show_generated_quests_dlg()
{
    show_dialog(ui_generated_quests_dlg);
}

void neighborhood_quest_cell::create_cell()
{
    const generated_quests_manager* manager = find_manager();
    if (!view() || !manager)
        return;
    const shared_quest quest = quest_at(*manager, quest_id);
    if (!quest)
        return;
    load_content(name);
    view().set_tag(name);
    m_timer_label = find_child("clan_quest_cell_timer_label");
    // Needs `m_timer_label` from the line above: with an empty label the call returns without
    // writing, and the countdown would stay blank until the next tick.
    set_timer_label();
    substrate_widget(find_child("substrate_left"))
        .set_angles_type(lumo_substrate_angles_type::tiny_wo_shadow_orange)
        .set_color_type(lumo_substrate_color_type::orange_dagger);
    if (widget icon = find_child("clan_quest_cell_icon"))
        manager->fill_generated_quest_icons(icon, quest.get());
    if (!framework().find_component<order_slots_manager>())
        return errlog("can't get order_slots_manager");
    find_child("clan_quest_cell_caption")
        .set_caption(quest->quest_type == generated_quest_order
                ? tr("*CityNeighborhoodQuesOrderCaption", "Quest on experience")
                : tr("*CityNeighborhoodQuesBuildsiteCaption", "Quest on material"));

    const bool active = manager->get_time_to_expire(quest.get()) > 0;
    // Only the first goal and the first counter are shown. With a count of 5 and a counter of 3
    // the label reads "3 of 5"; with a counter of -1 it reads "5 of 5". An expired quest keeps
    // `current` at 0, and its bar is not set.
    const double target = quest->goals && !quest->goals->empty() ? quest->goals->front().count : 0;
    double current = 0;
    if (active && quest->counters && !quest->counters->empty())
        current = static_cast<double>(quest->counters->front());
    // A goal made ready holds -1; it shows as done.
    if (current == -1)
        current = target;
    if (active) {
        find_child("clan_quest_cell_progress_label")
            .set_caption(format_checked(tr("*CommonNofM", "%i of %i"), {to_whole(current), to_whole(target)}));
        find_child("clan_quest_cell_expired_widget").hide();
        find_child("clan_quest_cell_progress").set_range(0, target).set_pos(current);
    } else {
        find_child("clan_quest_cell_progress_label").hide();
        find_child("clan_quest_cell_progress_image").hide();
        find_child("clan_quest_cell_expired_widget").show();
        find_child("clan_quest_cell_expired_label").set_caption(tr("*CityNeighborhoodExpiredQuestLabel", "Time is up"));
    }
    find_child("clan_quest_cell_show_btn").set_action(show_generated_quests_dlg);
    find_child("clan_quest_cell").set_action(show_generated_quests_dlg);
}

void neighborhood_quest_cell::on_timer_tick(millis tick)
{
    // `num_tick` holds the earliest time of the next refresh, not the last tick. After a refresh
    // at 5000 it is 6000, so ticks up to and including 6000 are skipped.
    if (tick <= num_tick)
        return;
    num_tick = tick + countdown_period;
    set_timer_label();
}

void neighborhood_quest_cell::set_timer_label() const
{
    const auto* manager = framework().find_component<generated_quests_manager>();
    if (!view() || !m_timer_label || !manager)
        return;
    const shared_quest quest = quest_at(*manager, quest_id);
    if (!quest)
        return;
    if (const std::int64_t left = manager->get_time_to_expire(quest.get()); left > 0)
        m_timer_label.set_time(static_cast<double>(left));
    else
        m_timer_label.set_caption("--:--:--");
}

} // namespace city::neighborhood
