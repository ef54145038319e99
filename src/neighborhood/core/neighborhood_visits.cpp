// The clans of the player's friends.

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/friends.h"
#include "neighborhood/core/neighborhood_manager.h"

namespace city::neighborhood {

void neighborhood_manager::try_add_friend(const name_map<neighborhood_user>* members, bool force) const
{
    if (!members)
        return;
    const std::string& own_id = m_own_neighborhood_id.value_or("");
    bool is_changed = false;
    for (const auto& [id, member] : *members)
        if (!member.id.empty() && member.id != game().user_id)
            is_changed |= framework().friends().add_friend_to_neighborhood(member.id, own_id, member.level, force);
    if (force || is_changed)
        update_friends_gui();
}

void neighborhood_manager::update_friends_gui() const
{
    framework().notify_center().fire_event(city::events::stable_friends_changed, call_async, 0);
}

void neighborhood_manager::fill_neighborhoods_friends_map()
{
    m_neighborhoods_friends_map.clear();
    const friends_service& friends = framework().friends();
    for (const std::string& id : friends.get_friends()) {
        const friend_profile* profile = friends.find_friend(id);
        const game_friend* record = friends.get_game_friend(id);
        if (profile && record && profile->is_stable && !record->get_neighborhoods().empty())
            m_neighborhoods_friends_map[record->get_neighborhoods().front()].push_back(record->user_id);
    }
}

} // namespace city::neighborhood
