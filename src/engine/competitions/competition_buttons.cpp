/*
 * Puts one button on the event panel for each competition event name and keeps it up to date.
 * Whenever the country state changes, the registry is scanned for names not seen before. A button
 * holds only its name and looks up the competition to show each time it is asked, so it can serve
 * one competition after another. Looks and times come from the scripting hooks, while classic
 * competitions are judged here by their quest.
 */
#include "engine/competitions/competition_buttons.h"

#include "engine/competitions/city_competition.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/game.h"
#include "engine/quests/quest_windows.h"
#include "engine/ui/hud.h"

namespace city {
namespace {

/// A classic competition is in none of the manager's slots, so the engine judges for itself.
bool shows_classic_button(const vorn_quest& quest)
{
    return quest.facet<city_competition_info>().is_classic && quest.started && !quest.hidden &&
        game().get_server_time_sec() < quest.end_date_time + quest.complete_badges_time;
}

} // namespace

competition_buttons::competition_buttons(engine& host, competition_scripting_hooks& manager) : m_manager(manager)
{
    host.notify_center().subscribe(m_life, [this](const notification& event) {
        if (!event.is(events::country_state_changed))
            return;
        for (const auto& [id, competition] : competition_manager().all())
            if (m_event_names.insert(competition.get_event_name()).second)
                add_button(competition.get_event_name());
    });
}

void competition_buttons::add_button(const std::string& event_name)
{
    // Captures the name rather than an id, as the id behind it can change between calls.
    const auto current = [this, event_name] { return shown_competition(event_name); };
    const std::string tag = std::string(hud_tags::competition_prefix) + event_name;
    framework().hud().add_button({
        .tag = tag,
        .place = hud_place::event_panel,
        .is_shown = [current] { return current() != 0; },
        .fill =
            [this, current](const widget& button) {
                button.load_content("competition_button");
                button.set_action([this, current] { open(current()); });
            },
        .update = [this, current](const widget& button) { update_button(button, current()); },
    });
}

vorn_quest_id competition_buttons::shown_competition(std::string_view event_name) const
{
    // The first match in the registry's order wins. 0 stands for no competition and hides the
    // button.
    for (const auto& [id, competition] : competition_manager().all()) {
        const vorn_quest* quest = competition.quest_event_base;
        if (quest && quest->event == event_name &&
            (shows_classic_button(*quest) || m_manager.need_show_competition_button(id)))
            return id;
    }
    return 0;
}

void competition_buttons::update_button(const widget& button, vorn_quest_id id) const
{
    button.child("competition_icon").set_texture_name(m_manager.get_competition_icon(id));

    const std::int64_t action_time = m_manager.get_competition_action_time(id);
    // A running action time goes before the active time; when neither is above 0, the timer is
    // hidden with its background.
    const std::int64_t time = action_time > 0 ? action_time : m_manager.get_competition_active_time(id);
    const widget label = button.child("competition_timer").set_time(static_cast<double>(time));
    // The timer's own tag changes with its look.
    m_manager.change_competition_timer_bg_image(label.get_parent().set_visible(time > 0), id);

    if (const competition_info* competition = competition_manager().get_competition(id)) {
        // shown_competition returns only ids whose record has a quest, which this dereference
        // relies on.
        const int waiting =
            count_waiting_score_rewards(get_score_rewards(*competition->quest_event_base), competition->rating);
        if (m_manager.is_need_update_competition_booster_bg(waiting))
            m_manager.update_competition_booster_bg(button.child("competition_booster_bg"), id);
    }
}

void competition_buttons::open(vorn_quest_id id) const
{
    m_manager.update_competition_top_place(id);
    quest_windows().press_panel_button(id);
}

} // namespace city
