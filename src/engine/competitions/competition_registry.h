#pragma once

#include "engine/model/kept_record.h"

#include "engine/competitions/competition_standing.h"
#include "engine/quests/quest.h"

namespace city {

class local_state;

/// The engine's record of a competition. Its `rating` includes what commands have earned since the server last counted.
struct competition_info : competition_standing {
    /// The name of its quest's event; empty without a quest.
    std::string get_event_name() const { return quest_event_base ? quest_event_base->event : ""; }

    const vorn_quest* quest_event_base = nullptr; ///< The competition's quest, if there is one.
    bool is_clan_competition = false;
};

/// The competition that runs now, as the engine sees it.
struct active_competition_info {
    vorn_quest_id id = 0;
    std::string event_name;
    bool is_calculated = false;
};

/// The engine's own list of the competitions that the game state names. The slots with their tops are the game's
/// competition manager's (competitions/competition_scripting_manager.h).
class competition_registry {
public:
    /// Null for an unknown id. A new state may remove the record, so whatever outlasts a call holds the id.
    const competition_info* get_competition(vorn_quest_id id) const;
    const auto& all() const { return m_competitions.all(); }

    amount get_competition_points(vorn_quest_id id) const;
    /// The first competition of the player's own, by id, whose quest has started and is not completed; none when
    /// there is no such competition.
    std::optional<active_competition_info> get_active_competition() const;
    /// The active competition's quest has reached its end date; also true when none is active.
    bool active_competition_expired() const;
    /// For local processing; undone when the command fails, and when the server refuses it while the rating is as it
    /// left it. It does not tell the competition manager.
    void add_competition_points(vorn_quest_id id, amount points, local_state& state);
    /// The rank rewards that the quest pays are taken; undone when the command fails.
    void mark_in_rewards_taken(vorn_quest_id quest_id, local_state& state);

    /// Adds or renews the competitions of an attribute's array.
    void read(json_view standings, std::string_view attribute_name);
    /// The records go with the state; `last_shown_event_id` stays.
    void clear() { m_competitions.clear(); }

    /// The sub-event that the player opened last in an events page of sub-events, by the quest that ends its chain;
    /// -1 for none. It lasts as long as the game, whatever state is loaded.
    vorn_quest_id last_shown_event_id = -1;

private:
    competition_info& find_or_add(vorn_quest_id id);

    /// A command keeps the one competition whose points or rewards it changes.
    kept_map<vorn_quest_id, competition_info> m_competitions{"the competitions"};
};

competition_registry& competition_manager();

} // namespace city
