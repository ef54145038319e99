/*
 * Keeps the profiles of people on the player's social network, hands requests, wall posts and
 * visits to the plugged link, and builds names for display. Looking up another person takes a
 * round trip: query_users asks the link, add_profile stores what was found, and on_users_answered
 * lets get_user show it. Both query_users and on_users_answered book a turn through
 * tell_answers_later, which fires the event only if an answer has come in by then.
 */
#include "engine/platform/networks.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "support/containers.h"
#include "support/text.h"

#include <cctype>

namespace city {
namespace {

bool is_uid_letter(char letter)
{
    // The cast matters: std::isalnum is undefined for a negative char, which a byte of UTF-8 text
    // can be.
    return std::isalnum(static_cast<unsigned char>(letter)) || contains(std::string_view("_-:."), letter);
}

} // namespace

// The link is held as a reference to the owner's pointer, so one plugged in or removed later is
// seen here without being passed on.
social_requests::social_requests(const city_data& data, social_link* const& link) : m_link(link)
{
    for (const auto& section : data.sections("social_requests"))
        for (const std::string& name : section.content.texts())
            add_request_info(name);
}

const social_request_info* social_requests::get_request_info(std::string_view name) const
{
    return find_in(m_infos, name);
}

std::optional<social_request> social_requests::create_request(
    std::string_view name, name_map<std::string> arguments) const
{
    if (!get_request_info(name))
        return std::nullopt;
    return social_request{std::string(name), std::move(arguments)};
}

void social_requests::send_request(const social_request& request) const
{
    if (m_link)
        m_link->send_request(request);
}

void social_networks::send_to_wall(name_map<std::string> post)
{
    if (m_link)
        m_link->send_to_wall(post);
    wall_posts.push_back(std::move(post));
}

void social_requests::add_request_info(std::string_view name)
{
    m_infos.emplace(name, social_request_info{std::string(name)});
}

social_networks::social_networks(const city_data& data) : requests_processor(data, m_link) {}

const std::string& social_networks::get_user_id() const
{
    return game().user_id;
}

const user_profile* social_networks::get_user(std::string_view uid) const
{
    // A stored profile of someone else stays hidden until the network has answered for that uid:
    // after add_profile for "42" this still gives null, and only on_users_answered with "42"
    // reveals it.
    return uid == get_user_id() || m_answered.contains(uid) ? find_in(m_profiles, uid) : nullptr;
}

bool social_networks::check_uid(std::string_view uid) const
{
    return !uid.empty() && std::ranges::all_of(uid, is_uid_letter);
}

void social_networks::query_users(const std::vector<std::string>& uids)
{
    if (!m_link)
        return;
    m_link->query_users(uids);
    // An answer that comes by the next turn is told on it.
    tell_answers_later();
}

void social_networks::on_users_answered(const std::vector<std::string>& uids)
{
    m_answered.insert(uids.begin(), uids.end());
    m_is_answer_untold = true;
    tell_answers_later();
}

void social_networks::tell_answers_later()
{
    if (std::exchange(m_is_telling_posted, true))
        return;
    framework().post([this] {
        // Cleared before the event fires, so a listener that queries again books a new turn
        // instead of being swallowed by this one.
        m_is_telling_posted = false;
        if (std::exchange(m_is_answer_untold, false))
            framework().notify_center().fire_event(events::query_users_complete, call_sync);
    });
}

bool social_networks::visit_to_friend_and_activate_object(std::string_view uid, object_id object, int room_id) const
{
    if (!check_uid(uid) || uid == get_user_id() || !framework().platform().is_internet_available)
        return false;
    if (m_link)
        m_link->visit(uid, object, room_id);
    // True says that the visit was allowed; it is also returned when no link is there to carry it
    // out.
    return true;
}

void social_networks::add_profile(user_profile profile)
{
    // The slot is found by uid first, since the move below takes the uid out of the profile.
    user_profile& kept = m_profiles[profile.uid];
    kept = std::move(profile);
}

std::string social_api::get_normalized_user_name_impl(std::string_view first_name, std::string_view last_name,
    std::string_view city_name, std::string_view alias, user_name_kind kind)
{
    // With both names empty this is a single space, which the loop below trims to nothing and
    // passes over; with only "Ann" it is "Ann " and comes out as "Ann".
    const std::string person = fmt::format("{} {}", trimmed(first_name), trimmed(last_name));
    const std::string_view wanted = kind == user_name_person ? person : city_name;
    const std::string_view other = kind == user_name_person ? city_name : person;
    for (const std::string_view name : {alias, wanted, other})
        if (!trimmed(name).empty())
            return std::string(trimmed(name));
    return "";
}

std::string social_api::get_normalized_user_name(const user_profile& profile)
{
    return get_normalized_user_name_impl(
        profile.first_name, profile.last_name, profile.city_name, profile.aliase, user_name_person);
}

} // namespace city
