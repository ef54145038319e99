/*
 * Plays the social network: it supplies profiles from the city data, traces requests, posts and
 * visits, and answers user queries itself. query_users gathers ids in m_asked, and one posted
 * callback hands them all to the engine on a later turn.
 */
#include "headless/platform/traced_network.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/networks.h"
#include "support/text.h"

namespace city::headless {
namespace {

user_profile read_profile(std::string_view uid, json_view source)
{
    const std::string gender = source["gender"].text();
    return {
        .uid = std::string(uid),
        .first_name = source["first_name"].text(),
        .last_name = source["last_name"].text(),
        .avatar_url = source["avatar_url"].text(),
        .gender = gender == "male" ? vorn_male : (gender == "female" ? vorn_female : vorn_unknown),
        .city_name = source["city_name"].text(),
        .aliase = source["aliase"].text(),
        .is_neighbor = source["is_neighbor"].flag(true),
    };
}

// Each pair brings its own leading space, so an empty map adds nothing to the line.
std::string details_of(const name_map<std::string>& values)
{
    std::string details;
    for (const auto& [name, value] : values)
        details += fmt::format(" {}={}", name, value);
    return details;
}

} // namespace

void traced_network::introduce(social_networks& network) const
{
    for (const auto& section : framework().data().sections("profiles"))
        for (const auto& [uid, source] : section.content.members())
            network.add_profile(read_profile(uid, source));
}

void traced_network::send_request(const social_request& request)
{
    trace("request {}{}", request.name, details_of(request.arguments));
}

void traced_network::send_to_wall(const name_map<std::string>& post)
{
    trace("wall_post{}", details_of(post));
}

void traced_network::query_users(const std::vector<std::string>& uids)
{
    trace("query_users {}", join(uids, " "));
    std::ranges::copy(uids, std::back_inserter(m_asked));
    // Only the first query of a batch posts an answer. Asking for 1 and 2 and then for 3 gives one
    // answer with 1, 2 and 3; repeated ids stay repeated.
    if (std::exchange(m_is_answer_posted, true))
        return;
    // The callback captures this, so the guard ties it to the lifetime of the object.
    framework().post(m_life.guard([this] {
        // The flag and the list are reset before the engine hears the answer, so a query made from
        // within on_users_answered starts a new batch.
        m_is_answer_posted = false;
        framework().networks().on_users_answered(std::exchange(m_asked, {}));
    }));
}

void traced_network::visit(std::string_view uid, object_id object, int room_id)
{
    trace("visit {} room={} object={}", uid, room_id, object);
}

} // namespace city::headless
