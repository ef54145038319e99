/*
 * Keeps the friends list apart from what is known of people. The list is an ordered vector with a
 * set of the same ids beside it, and both must change together; profiles and the game's records
 * sit in maps of their own and outlast an entry's removal from the list. The link supplies the
 * list and hears of removals and migrations. Work that needs the whole list waits in a queue until
 * the link has answered.
 */
#include "engine/platform/friends.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/platform/http.h"
#include "support/containers.h"

#include <cctype>

namespace city {

std::string friend_profile::full_name() const
{
    return last_name.empty() ? first_name : first_name + " " + last_name;
}

const friend_profile* friends_service::find_friend(std::string_view user_id, bool include_unknown) const
{
    // Profiles remain after a person leaves the list, so membership is checked before the lookup.
    if (!include_unknown && !m_listed.contains(user_id))
        return nullptr;
    return find_in(m_people, user_id);
}

friend_profile* friends_service::find_friend_to_update(std::string_view user_id)
{
    return m_listed.contains(user_id) ? find_in(m_people, user_id) : nullptr;
}

const friend_profile* friends_service::get_user_by_id(std::string_view user_id) const
{
    return find_in(m_people, user_id);
}

bool friends_service::is_real_friend_id(std::string_view user_id) const
{
    // An empty id is ruled out first, because all_of holds for an empty range.
    return !user_id.empty() &&
        std::ranges::all_of(user_id, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Somebody outside the list is neither stable nor temporary, so a false here does not imply that
// is_temporary_friend is true.
bool friends_service::is_stable_friend(std::string_view user_id) const
{
    const friend_profile* profile = find_friend(user_id);
    return profile && profile->is_stable;
}

bool friends_service::is_temporary_friend(std::string_view user_id) const
{
    const friend_profile* profile = find_friend(user_id);
    return profile && !profile->is_stable;
}

void friends_service::move_to_unknow_friends(std::string_view user_id)
{
    const auto listed = m_listed.find(user_id);
    if (listed == m_listed.end())
        return;
    // The set and the order both lose the id, while m_people keeps the profile for get_user_by_id.
    m_listed.erase(listed);
    std::erase(m_order, user_id);
    if (m_link)
        m_link->on_friend_removed(user_id);
}

void friends_service::update_migration_friend(std::string_view old_user_id, std::string_view new_user_id)
{
    if (old_user_id == new_user_id)
        return;
    // The link is told before anything moves, so during its call the service still knows the
    // person by the old id.
    if (m_link)
        m_link->on_friend_migrated(old_user_id, new_user_id);
    std::ranges::replace(m_order, std::string(old_user_id), std::string(new_user_id));
    // A map's key cannot be changed in place, so the profile is taken out and stored again under
    // the new id, replacing one already there.
    if (auto person = m_people.find(old_user_id); person != m_people.end()) {
        friend_profile profile = std::move(person->second);
        m_people.erase(person);
        profile.user_id = new_user_id;
        m_people[profile.user_id] = std::move(profile);
    }
    if (auto record = m_game_friends.find(old_user_id); record != m_game_friends.end()) {
        game_friend moved = std::move(record->second);
        m_game_friends.erase(record);
        moved.user_id = new_user_id;
        m_game_friends[moved.user_id] = std::move(moved);
    }
    // The list holds each id once.
    m_listed.clear();
    // The new id may have been listed already: with 7 becoming 9, the order 7, 9, 8 turns into 9,
    // 9, 8, and the second 9 fails to insert and is erased. The same pass rebuilds the set from
    // the order.
    std::erase_if(m_order, [this](const std::string& id) { return !m_listed.insert(id).second; });
}

void friends_service::mark_need_update_friend(std::string_view user_id)
{
    // The closure owns a copy of the id and checks the link again, so it does not depend on the
    // caller's text or on the link still being plugged in when it runs.
    if (m_link)
        game().journal().redraw(fmt::format("the friends' line of {}", user_id), [this, id = std::string(user_id)] {
            if (m_link)
                m_link->update_friend(id);
        });
}

void friends_service::add_friend(friend_profile profile)
{
    // An id already listed keeps its place and only its profile is replaced; a person who had left
    // the list comes back at its end.
    if (m_listed.insert(profile.user_id).second)
        m_order.push_back(profile.user_id);
    m_people[profile.user_id] = std::move(profile);
}

void friends_service::on_friends_answered()
{
    // The flag is set before the calls, so a callback that asks again is served at once. The queue
    // is emptied first, so each waiter is called once per registration.
    query_friends_completed = true;
    for (const callback& then : std::exchange(m_waiting_for_list, {}))
        then();
}

void friends_service::when_friends_fetched(callback then)
{
    if (is_query_friends_completed())
        then();
    else
        m_waiting_for_list.push_back(std::move(then));
}

void friends_service::add_game_friend(game_friend record)
{
    m_game_friends[record.user_id] = std::move(record);
}

const game_friend* friends_service::get_game_friend(std::string_view user_id) const
{
    return find_in(m_game_friends, user_id);
}

bool friends_service::add_friend_to_neighborhood(
    std::string_view user_id, std::string_view neighborhood_id, int level, bool force)
{
    game_friend& record = m_game_friends[std::string(user_id)];
    record.user_id = user_id;
    // Only a record with exactly this one clan counts as unchanged. A friend who is in this clan
    // and another is reported as changed, since the other is dropped below.
    const bool is_listed = record.neighborhoods.size() == 1 && record.neighborhoods.front() == neighborhood_id;
    const bool is_changed = !is_listed || record.level != level;
    record.neighborhoods = {std::string(neighborhood_id)};
    record.level = level;
    return is_changed || force;
}

void friends_service::remove_friend_from_neighborhood(std::string_view user_id, std::string_view neighborhood_id)
{
    // The record itself stays, even when its last clan is removed.
    if (auto* record = find_in(m_game_friends, user_id))
        std::erase(record->neighborhoods, neighborhood_id);
}

bool friends_service::set_game_friend_neighborhoods(std::string_view user_id, std::vector<std::string> neighborhoods)
{
    auto* record = find_in(m_game_friends, user_id);
    if (!record)
        return false;
    record->neighborhoods = std::move(neighborhoods);
    return true;
}

std::string friends_service::get_bot_avatar(std::string_view user_id) const
{
    // The id's length picks one of four pictures, 0 to 3, so a bot keeps its picture: an id of six
    // characters gives "bot_avatar_2".
    return fmt::format("bot_avatar_{}", user_id.size() % 4);
}

void friends_service::attach()
{
    framework().notify_center().subscribe(m_life, [this](const notification& event) {
        if (event.is(events::initial_state_processed) || event.is(events::stable_friends_changed))
            analyze_friends();
    });
}

void friends_service::analyze_friends()
{
    const auto announce = [] { framework().notify_center().fire_event(events::friends_ready, call_async); };
    // The announcement is posted even when the list is complete already, so listeners do not run
    // inside this call.
    when_friends_fetched([announce] { framework().post(announce); });
}

std::string social_api::get_normalized_user_name(const friend_profile& profile, user_name_kind kind)
{
    return get_normalized_user_name_impl(
        profile.first_name, profile.last_name, profile.city_name, profile.aliase, kind);
}

std::string social_api::get_normalized_user_avatar(const friend_profile& profile)
{
    // Only bots get a made-up picture; another person without an address yields an empty string,
    // which has_user_local_avatar reports as not local.
    if (profile.avatar_url.empty() && profile.is_bot)
        return framework().friends().get_bot_avatar(profile.user_id);
    return profile.avatar_url;
}

std::string social_api::get_normalized_user_platform(const friend_profile& /*profile*/, bool large)
{
    return large ? "social_platform_icon_large" : "social_platform_icon";
}

std::string social_api::get_default_avatar_name()
{
    return "default_avatar";
}

bool social_api::has_user_local_avatar(const friend_profile& profile)
{
    const std::string avatar = get_normalized_user_avatar(profile);
    return !avatar.empty() && !is_web_address(avatar);
}

} // namespace city
