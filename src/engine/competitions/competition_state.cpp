/*
 * Moves competition data between the country node of the game state, the engine's registry and the
 * game's competition manager. A full state and a server response take the same path through `read`
 * and differ just in the manager's method that gets the text. For each attribute the registry is
 * filled first, then running events are linked, and the manager is told last. Saving takes
 * personal standings from the registry, clan ones from the manager, and the neighborhood's from
 * the text kept here. Action dates count from the second they were read, so they are shifted when
 * they are written.
 */
#include "engine/competitions/competition_state.h"

#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/quests/quests_processor.h"

namespace city {
namespace {

constexpr std::string_view actions_attribute = "competition_actions";

/// The rank rewards go back as they came, with what has been taken since.
json_value with_in_rewards(json_value standing, const competition_standing& competition)
{
    // Without rank rewards the attribute is left out rather than written as an empty array.
    if (competition.in_rewards.empty())
        return standing;
    json_value rewards = json_value::array();
    for (const competition_in_reward& reward : competition.in_rewards)
        rewards.push(json_value::object()
                         .set("points", reward.points)
                         .set("quest_id", reward.quest_id)
                         .set("is_taken", reward.is_taken));
    standing.set("in_rewards", std::move(rewards));
    return standing;
}

std::string personal_standings_text()
{
    // It stays null until the first push, so a player without personal competitions gets an empty
    // text, which `save` does not write.
    json_value standings;
    for (const auto& [id, competition] : competition_manager().all())
        if (!competition.is_clan_competition)
            standings.push(with_in_rewards(
                to_group_json(competition).set("global", competition.global).set("regional", competition.regional),
                competition));
    return standings.view() ? standings.dump() : "";
}

} // namespace

competition_state::competition_state(engine& host, competition_scripting_hooks& manager) : m_manager(manager)
{
    using hooks = competition_scripting_hooks;
    // The handlers capture `this`, so this object has to stay alive as long as the game state may
    // call them.
    host.game_state().add_handler({
        .name = "competitions",
        .reset_data = [this] { reset(); },
        .parse_game_state = [this](const state_node& state) { read(state, &hooks::parse_competitions); },
        .parse_server_response = [this](const state_node& response) { read(response, &hooks::update_competitions); },
        .save = [this](state_node& country) { save(country); },
    });
    // The manager gets each notification that arrives here, including the leaving of the clan, for
    // which the emptying of the saved text is requested first.
    host.notify_center().subscribe(m_life, [this](const notification& event) {
        // The clan code tells of the leave in a turn of its own, where commands may be unanswered.
        if (event.is(events::on_leave_neighborhood))
            framework().cmd_processor().land_outside("the clan competitions' saved text emptied on leaving the clan",
                [this] { m_neighborhood_text.set(""); });
        m_manager.on_notify(event);
    });
}

void competition_state::reset()
{
    competition_manager().clear();
    m_neighborhood_text.set("");
    m_manager.clear_competition_data();
    // An empty object goes down the usual path, so the old actions are dropped, their clock
    // restarts and the manager hears of it too.
    read_actions("{}");
}

void competition_state::read(const state_node& state, reader hand_over)
{
    const state_node* country = state.get_country_node();
    if (!country)
        return;
    // The neighborhood's attribute has to come last: the registry skips its entries for
    // competitions it already knows, which works for the player's own standings only if they have
    // been read before.
    const std::string_view neighborhood_name = m_manager.get_neighborhood_competitions_attribute_name();
    const std::array names = {m_manager.get_competitions_attribute_name(),
        m_manager.get_group_competitions_attribute_name(), neighborhood_name};
    for (const std::string_view name : names) {
        const std::string* text = country->find_attribute(name);
        if (!text)
            continue;
        // Text that does not parse leaves the registry and the saved text as they were, yet it is
        // still handed to the manager.
        if (const auto standings = json_value::parse(*text)) {
            competition_manager().read(standings->view(), name);
            if (name == neighborhood_name)
                m_neighborhood_text.set(*text);
        }
        // Linked before the hand-over, so the manager already knows the main event when it parses
        // this attribute. It runs again for each attribute, as each may have added competitions.
        link_running_event();
        (m_manager.*hand_over)(*text, name);
    }
    if (const std::string* text = country->find_attribute(actions_attribute))
        read_actions(*text);
}

void competition_state::read_actions(std::string_view json_text)
{
    // Unreadable text leaves no actions to save. The time is taken together with the text because
    // the dates in it are relative to this moment.
    m_actions = json_value::parse(json_text).value_or(json_value());
    m_actions_time = game().get_server_time_sec();
    m_manager.parse_competition_actions(json_text);
}

void competition_state::link_running_event() const
{
    for (const auto& [id, competition] : competition_manager().all()) {
        const quest_field_updates* updates = quests_processor().get_quest_field_updates(id);
        if (!updates || !updates->competition_parent_link_quest_id)
            continue;
        // A link is passed on only while the parent quest exists and is active.
        const vorn_quest* main_quest = quests_processor().get_quest_by(*updates->competition_parent_link_quest_id);
        if (main_quest && main_quest->is_active())
            m_manager.set_competition_link_quest_data(main_quest->id, id);
    }
}

void competition_state::save(state_node& country) const
{
    // An empty text leaves the country's attribute untouched instead of writing an empty one.
    const auto write = [&](std::string_view name, const std::string& text) {
        if (!text.empty())
            country.set_attribute(name, text);
    };
    write(m_manager.get_competitions_attribute_name(), personal_standings_text());
    write(m_manager.get_group_competitions_attribute_name(), m_manager.get_group_competitions_json());
    write(m_manager.get_neighborhood_competitions_attribute_name(), *m_neighborhood_text);
    if (const json_value actions = actions_from_now(); actions.view())
        write(actions_attribute, actions.dump());
}

json_value competition_state::actions_from_now() const
{
    // Seconds since the actions were read. A start of 100 read at second 5000 and saved at 5030 is
    // written as 70, which names the same moment when counted from 5030. Dates already past go
    // below 0.
    const auto passed = static_cast<double>(game().get_server_time_sec() - m_actions_time);
    json_value result;
    for (const auto& [competition_id, actions] : m_actions.view().members()) {
        json_value aged = json_value::array();
        // Each action is copied whole and just its two dates are replaced, so its other fields are
        // saved as they came. `m_actions` itself keeps the dates as read, and a second save does
        // not subtract the time twice.
        for (const json_view action : actions.elements())
            aged.push(json_value(action)
                          .set("start_date", action["start_date"].number() - passed)
                          .set("end_date", action["end_date"].number() - passed));
        result.set(competition_id, std::move(aged));
    }
    return result;
}

} // namespace city
