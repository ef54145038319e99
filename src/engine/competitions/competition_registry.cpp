/*
 * Keeps the player's standings by competition id, each joined to its quest. Standings come in
 * through `read`, and commands then change ratings and rewards in place through `write`, which
 * lets a change be undone. Both `read` and the adding of points go through `find_or_add`, where
 * the link to the quest and the clan flag are set. Readers get pointers into the map, so they
 * should look a record up again by id after the state changes.
 */
#include "engine/competitions/competition_registry.h"

#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"

namespace city {

const competition_info* competition_registry::get_competition(vorn_quest_id id) const
{
    return m_competitions.find(id);
}

amount competition_registry::get_competition_points(vorn_quest_id id) const
{
    const competition_info* competition = get_competition(id);
    return competition ? competition->rating : 0;
}

std::optional<active_competition_info> competition_registry::get_active_competition() const
{
    // A record without a quest cannot be active, and clan competitions are passed over even while
    // they run.
    for (const auto& [id, competition] : m_competitions) {
        const vorn_quest* quest = competition.quest_event_base;
        if (quest && quest->started && !quest->completed && !competition.is_clan_competition)
            return active_competition_info{id, quest->event, competition.calculated};
    }
    return std::nullopt;
}

bool competition_registry::active_competition_expired() const
{
    const auto active = get_active_competition();
    const competition_info* competition = active ? get_competition(active->id) : nullptr;
    // An active competition was chosen by its quest, so `quest_event_base` is not null when it is
    // read here. The end second itself counts as expired: an end of 1000 has passed at 1000.
    return !competition || competition->quest_event_base->end_date_time <= game().get_server_time_sec();
}

void competition_registry::add_competition_points(vorn_quest_id id, amount points, local_state&)
{
    amount& rating = find_or_add(id).rating;
    rating = bounded_sum(rating, points);
}

void competition_registry::mark_in_rewards_taken(vorn_quest_id quest_id, local_state&)
{
    const auto pays = [quest_id](const competition_in_reward& reward) {
        return reward.quest_id == quest_id && !reward.is_taken;
    };
    // The ids are gathered by reading first, so that `write` is called just for competitions with
    // an untaken reward of this quest and the others stay out of the command's undo records.
    std::vector<vorn_quest_id> paying;
    for (const auto& [id, competition] : m_competitions)
        if (std::ranges::any_of(competition.in_rewards, pays))
            paying.push_back(id);
    for (const vorn_quest_id id : paying) {
        for (competition_in_reward& reward : m_competitions.write(id).in_rewards)
            if (pays(reward))
                reward.is_taken = true;
    }
}

void competition_registry::read(json_view standings, std::string_view attribute_name)
{
    for (const competition_standing& standing : standings.records<competition_standing>()) {
        // The neighborhood's list may repeat a competition in which the player has a standing of their own.
        const bool is_repeated = attribute_name == neighborhood_competitions_attribute && get_competition(standing.id);
        // Id 0 means no competition. The cast assigns the standing part alone, which keeps the
        // quest link and clan flag that `find_or_add` has just set.
        if (standing.id != 0 && !is_repeated)
            static_cast<competition_standing&>(find_or_add(standing.id)) = standing;
    }
}

competition_info& competition_registry::find_or_add(vorn_quest_id id)
{
    competition_info& competition = m_competitions.write(id);
    // The quest is looked up again at each call, so an existing record picks up a quest that has
    // appeared or gone since. Without a quest the competition is not taken for a clan one.
    const vorn_quest* quest = quests_processor().get_quest_by(id);
    competition.id = id;
    competition.quest_event_base = quest;
    competition.is_clan_competition = quest && quest->facet<competition_quest_info>().group_competition;
    return competition;
}

competition_registry& competition_manager()
{
    return framework().component<competition_registry>();
}

} // namespace city
