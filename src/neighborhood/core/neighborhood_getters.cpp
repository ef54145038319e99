// Own and viewed clan, and the roles within the own clan.

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/friends.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "support/containers.h"

namespace city::neighborhood {

// Three answers: empty if there is no id to compare, otherwise true or false. Callers that need a
// plain answer add value_or(false).
std::optional<bool> neighborhood_manager::is_own_neighborhood_id(const std::optional<std::string>& id) const
{
    if (!id)
        return std::nullopt;
    // An empty id is never the player's own, even if m_own_clan should hold an empty one too.
    return !id->empty() && id == (*m_own_clan);
}

bool neighborhood_manager::is_own_neighborhood(const neighborhood_info* record) const
{
    return record && is_own_neighborhood_id(record->id).value_or(false);
}

// Gathers what the player may do with a clan into one value. It is a snapshot: a later change of
// clan, level or requests does not reach it, so it has to be taken anew.
neighborhood_relation neighborhood_manager::relation_to(const neighborhood_info& clan) const
{
    return {
        .own = is_own_neighborhood(&clan),
        .in_clan = has_own_neighborhood(),
        .free = has_neighborhood_free_space(&clan),
        .level_ok = game().level >= clan.level,
        .has_invite = get_invite_request(clan.id) != nullptr,
        .can_request = can_send_join_request(clan.id),
        .access_type = clan.access_type,
        .level = clan.level,
    };
}

// Null for a missing id as well as for a record that the cache does not give. show_expired goes to
// the cache as it is; the reads of the own and the viewed clan in this file pass true.
shared_neighborhood neighborhood_manager::get_neighborhood_info(
    const std::optional<std::string>& id, bool show_expired) const
{
    return id ? m_cache.try_get_cached_neighborhood_info(*id, show_expired) : nullptr;
}

// Returns a copy that the caller may edit, as on_exp_changed does before it hands the record back
// to the cache. Without a record the result is a default one and not an error, so check
// has_own_neighborhood where the difference matters.
neighborhood_info neighborhood_manager::get_own_neighborhood() const
{
    if (const shared_neighborhood own = get_neighborhood_info((*m_own_clan), true))
        return *own;
    return {};
}

neighborhood_info neighborhood_manager::get_current_neighborhood() const
{
    if (const shared_neighborhood current = get_neighborhood_info(m_current_field_neighborhood_id, true))
        return *current;
    return {};
}

// Empty if the viewed clan has no record, whereas a level computed from the default record of
// get_current_neighborhood would look like a real one.
std::optional<int> neighborhood_manager::get_current_neighborhood_level() const
{
    const shared_neighborhood current = get_neighborhood_info(m_current_field_neighborhood_id, true);
    return current ? std::optional(get_level_by_exp(current->exp)) : std::nullopt;
}

// Decides by the user's profile, while is_user_exists looks in the member list of the own clan's
// record. The two can differ when one of them is updated before the other.
bool neighborhood_manager::is_in_my_neighborhood(std::string_view user_id) const
{
    if (!has_own_neighborhood())
        return false;
    const game_friend* profile = framework().friends().get_game_friend(user_id);
    if (!profile) {
        vrblog("neighborhood", "[is_in_my_neighborhood] no game friend {}", user_id);
        return false;
    }
    // Guards front() below, which must not be called on an empty list.
    if (profile->get_neighborhoods().empty()) {
        vrblog("neighborhood", "[is_in_my_neighborhood] game friend {} is in no neighborhood", user_id);
        return false;
    }
    // The first entry counts as the user's clan. The own id can be dereferenced because
    // has_own_neighborhood was checked at the top.
    return profile->get_neighborhoods().front() == *(*m_own_clan);
}

bool neighborhood_manager::is_user_exists(std::string_view member_id) const
{
    return get_own_neighborhood().users.contains(member_id);
}

name_map<neighborhood_user> neighborhood_manager::get_own_neighborhood_users() const
{
    return get_own_neighborhood().users;
}

int neighborhood_manager::get_neighborhood_users_count() const
{
    const shared_neighborhood own = get_neighborhood_info((*m_own_clan), true);
    return own ? static_cast<int>(own->users.size()) : 0;
}

// With a maximum of 50, a clan of 49 has room and a clan of 50 has none. std::ssize keeps the
// comparison signed on both sides.
bool neighborhood_manager::has_neighborhood_free_space(const neighborhood_info* record) const
{
    return record && std::ssize(record->users) < get_neighborhood_max_users();
}

bool neighborhood_manager::is_last_user_in_neighborhood() const
{
    return has_own_neighborhood() && get_neighborhood_users_count() == 1;
}

std::optional<int> neighborhood_manager::get_user_role(std::string_view user_id) const
{
    if (!has_own_neighborhood())
        return std::nullopt;
    // Read in place: a table asks this for each of its rows, and a copy of the members would cost the whole clan.
    const shared_neighborhood own = get_neighborhood_info((*m_own_clan), true);
    // The pointer leads into the shared record, so own has to stay alive until the role has been
    // copied out.
    const neighborhood_user* found = own ? find_in(own->users, user_id) : nullptr;
    return found ? std::optional(found->role) : std::nullopt;
}

std::optional<int> neighborhood_manager::get_my_role() const
{
    return get_user_role(game().user_id);
}

// Looks up what the player's own role allows towards another role. False means that the player has
// no clan or no abilities, empty that no role was given or that the map has no entry for it. The
// order matters: without abilities the answer is false even for a missing role.
std::optional<bool> neighborhood_manager::role_map_entry(
    std::optional<int> role, const name_map<bool>& (role_ability::*map)() const) const
{
    const role_ability* abilities = has_own_neighborhood() ? get_role_ability_by_type(get_my_role()) : nullptr;
    if (!abilities)
        return false;
    if (!role)
        return std::nullopt;
    const bool* allowed = find_in((abilities->*map)(), std::to_string(*role));
    return allowed ? std::optional(*allowed) : std::nullopt;
}

std::optional<bool> neighborhood_manager::can_edit_user(std::optional<int> role) const
{
    return role_map_entry(role, &role_ability::can_change_role_map);
}

// A user who is not in the own clan gives false here, where can_edit_user would leave the answer
// empty for a missing role.
std::optional<bool> neighborhood_manager::can_edit_user_by_id(std::string_view user_id) const
{
    const std::optional<int> role = get_user_role(user_id);
    return role ? can_edit_user(role) : false;
}

std::optional<bool> neighborhood_manager::can_kick_user(std::optional<int> role) const
{
    return role_map_entry(role, &role_ability::kick_role_map);
}

// Needs the general right to kick and the entry for this member's role; an empty entry counts as a
// refusal.
bool neighborhood_manager::is_kick_offered(int member_role) const
{
    return self_can_kick_neighborhood_users() && can_kick_user(member_role).value_or(false);
}

// Says whether a leader may be offered the change of a member from member_role to role.
bool neighborhood_manager::is_role_change_offered(int member_role, int role) const
{
    // An empty own role differs from leader too, so a player without a known role is turned away
    // here.
    if (get_my_role() != leader || !can_edit_user(member_role).value_or(false))
        return false;
    // Besides leader, one other role is on offer: a co-leader can become member, and a member can
    // become co-leader. The role that the member already has is thus not offered to either.
    return role == leader || role == (member_role == co_leader ? member : co_leader);
}

const user_role_info* neighborhood_manager::get_user_role_info(std::optional<int> role, vorn_gender gender) const
{
    if (!role)
        return nullptr;
    // The map has texts for female and male alone, so any other gender reads the male ones.
    const auto* by_role = find_in(m_user_roles_info, gender == vorn_female ? vorn_female : vorn_male);
    return by_role ? find_in(*by_role, *role) : nullptr;
}

std::string neighborhood_manager::get_user_role_name(std::optional<int> role, vorn_gender gender) const
{
    const user_role_info* info = get_user_role_info(role, gender);
    return info ? info->name : "";
}

// Writes an empty clan list into the profile. False, with an entry in the log, means that the
// profile was not there to change.
bool neighborhood_manager::clear_user_profile_neighborhoods(std::string_view user_id) const
{
    if (framework().friends().set_game_friend_neighborhoods(user_id, {}))
        return true;
    errlog("[neighborhood_manager:clear_user_profile_neighborhoods] no profile for {}", user_id);
    return false;
}

// Replaces the whole list by this one id, which then is the first entry that is_in_my_neighborhood
// compares.
bool neighborhood_manager::set_user_profile_neighborhoods(std::string_view user_id, std::string_view id) const
{
    if (framework().friends().set_game_friend_neighborhoods(user_id, {std::string(id)}))
        return true;
    errlog("[neighborhood_manager:set_user_profile_neighborhoods] no profile for {}", user_id);
    return false;
}

} // namespace city::neighborhood
