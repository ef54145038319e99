/*
 * Feeds the engine's friends list from the city data and writes later changes to friends as
 * transcript lines. introduce runs first in that flow: it turns entries into profiles, hands them
 * over and then reports the query as answered, while the on_ and update_ methods just trace.
 */
#include "headless/platform/traced_friends.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace city::headless {
namespace {

// Text other than "male" or "female", the empty one included, gives vorn_unknown.
vorn_gender read_gender(std::string_view gender)
{
    return gender == "male" ? vorn_male : (gender == "female" ? vorn_female : vorn_unknown);
}

} // namespace

void traced_friends::introduce(friends_service& friends) const
{
    for (const auto& section : framework().data().sections("friends"))
        for (const json_view entry : section.content.elements()) {
            friend_profile profile{
                .user_id = entry["user_id"].text(),
                .first_name = entry["first_name"].text(),
                .last_name = entry["last_name"].text(),
                .avatar_url = entry["avatar_url"].text(),
                .gender = read_gender(entry["gender"].text()),
                .level = entry["level"].small(),
                .respect_level = entry["respect_level"].small(),
                .is_in_game = entry["is_in_game"].flag(true),
                .is_bot = entry["is_bot"].flag(),
                .is_active = entry["is_active"].flag(true),
                .is_stable = entry["stable"].flag(true),
                .city_name = entry["city_name"].text(),
                .aliase = entry["aliase"].text(),
                .is_neighbor = entry["is_neighbor"].flag(true),
            };
            // The user id is the key of a friend, so an entry without one is skipped and the rest
            // still load.
            if (profile.user_id.empty())
                continue;
            // Has to come before add_friend, which is given the profile by move and may leave its
            // user_id empty.
            if (const json_view neighborhoods = entry["neighborhoods"])
                friends.add_game_friend({profile.user_id, neighborhoods.texts(), profile.level, ""});
            friends.add_friend(std::move(profile));
        }
    // Called once after the loops, even when no friend was found, so that an empty list also
    // counts as answered.
    friends.on_friends_answered();
}

void traced_friends::on_friend_removed(std::string_view user_id)
{
    trace("friend_removed {}", user_id);
}

void traced_friends::on_friend_migrated(std::string_view old_user_id, std::string_view new_user_id)
{
    trace("friend_migrated {} {}", old_user_id, new_user_id);
}

void traced_friends::update_friend(std::string_view user_id)
{
    trace("friend_update {}", user_id);
}

} // namespace city::headless
