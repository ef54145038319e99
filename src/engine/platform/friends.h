#pragma once

#include "engine/notifications.h"
#include "engine/platform/networks.h"
#include "engine/plugged_interface.h"
#include "support/lifetime.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace city {

namespace events {
constexpr event_name friends_ready{"friends_provider_id", "friends_event_analyze_friends_ready_complete"};
constexpr event_name stable_friends_changed{"country_provider_id", "country_stable_friends_changed_event"};
} // namespace events

/// A person of the player's friends list, as the friends service knows them.
struct friend_profile {
    std::string user_id;
    std::string first_name;
    std::string last_name;
    std::string avatar_url;
    vorn_gender gender = vorn_unknown;
    int level = 0;
    int respect_level = 0;
    bool is_in_game = true; ///< Plays this game.
    bool is_bot = false;
    bool is_active = true; ///< Has played lately.
    /// A stable friend stays; a temporary one came in through a clan and leaves with it.
    bool is_stable = true;
    std::string city_name;
    std::string aliase;
    /// Shown as a neighbor of the player on the network.
    bool is_neighbor = true;

    std::string full_name() const;
};

/// What the game keeps of a friend beside the social profile: the clans shown with them in the friends list.
struct game_friend {
    std::string user_id;
    std::vector<std::string> neighborhoods;
    int level = 0;
    std::string avatar_url;

    const std::vector<std::string>& get_neighborhoods() const { return neighborhoods; }
};

/// The device's friends service, which the host plugs in (`friends_service::set_link`) and which fills the list
/// with `friends_service::add_friend`, then says that it has (`friends_service::on_friends_answered`). It hears of
/// each change that the game makes to the list.
class friends_link {
public:
    virtual ~friends_link() = default;
    virtual void on_friend_removed(std::string_view user_id) = 0;
    virtual void on_friend_migrated(std::string_view old_user_id, std::string_view new_user_id) = 0;
    /// Fetches the friend's profile again.
    virtual void update_friend(std::string_view user_id) = 0;
};

/// The friends list and the game's records of friends.
class friends_service {
public:
    /// A link fetches the friends list, which is not complete until it has answered.
    void set_link(friends_link* link)
    {
        plug_link(m_link, link, "friends_link");
        query_friends_completed = !link;
    }

    /// The friends' user ids, in the list's order.
    const std::vector<std::string>& get_friends() const { return m_order; }
    /// The friends list has been fetched from the network; before that a friend may still be unknown. Without a link
    /// nobody fetches it, and it is complete as it stands.
    bool is_query_friends_completed() const { return query_friends_completed; }
    bool query_friends_completed = true;
    /// The link has filled the list: those who wait for it are called.
    void on_friends_answered();
    /// Calls back once the link has filled the list; at once when it is complete.
    void when_friends_fetched(callback then);

    /// A friend of the list; null for anybody else.
    const friend_profile* find_friend(std::string_view user_id, bool include_unknown = false) const;
    /// Anybody the service has heard of, friends and the people moved out of the list.
    const friend_profile* get_user_by_id(std::string_view user_id) const;
    /// Real players have ids of digits; the game's bots do not.
    bool is_real_friend_id(std::string_view user_id) const;
    bool is_stable_friend(std::string_view user_id) const;
    bool is_temporary_friend(std::string_view user_id) const;
    /// Takes the id out of the friends list; the service still knows the person.
    void move_to_unknow_friends(std::string_view user_id);
    /// The profile is fetched again.
    void mark_need_update_friend(std::string_view user_id);
    /// Adds a person, or replaces the one of the same id.
    void add_friend(friend_profile profile);
    /// The friend's profile to fill in what it lacks; null for anybody who is not a friend.
    friend_profile* find_friend_to_update(std::string_view user_id);
    /// A player's id has changed: the profile, the list's entry and the game's record follow.
    void update_migration_friend(std::string_view old_user_id, std::string_view new_user_id);

    /// Adds the game's record of a friend, or replaces the one of the same id.
    void add_game_friend(game_friend record);
    /// The game's record of a friend; null when it has none.
    const game_friend* get_game_friend(std::string_view user_id) const;
    /// Shows the friend as a member of the clan with that level. False when nothing changed, unless `force`.
    bool add_friend_to_neighborhood(std::string_view user_id, std::string_view neighborhood_id, int level, bool force);
    void remove_friend_from_neighborhood(std::string_view user_id, std::string_view neighborhood_id);
    /// Replaces the clan list of a game friend; false when the game has no record of them.
    bool set_game_friend_neighborhoods(std::string_view user_id, std::vector<std::string> neighborhoods);
    /// The picture of a bot, made from its id.
    std::string get_bot_avatar(std::string_view user_id) const;

    /// Looks the list over again, once it has been fetched; `events::friends_ready` follows on a later turn. The
    /// engine does so once the first state is in, and whenever the game says that the friends list changed.
    void analyze_friends();
    void attach();

private:
    friends_link* m_link = nullptr;
    std::vector<callback> m_waiting_for_list;
    lifetime m_life;
    std::vector<std::string> m_order;
    std::set<std::string, std::less<>> m_listed; ///< The ids of the list, to look them up.
    name_map<friend_profile> m_people;
    name_map<game_friend> m_game_friends;
};

/// What the social layer makes of a friend's profile for the screens.
namespace social_api {

std::string get_normalized_user_name(const friend_profile& profile, user_name_kind kind);
/// A picture's address, or the name of a local texture (the game's bots have those).
std::string get_normalized_user_avatar(const friend_profile& profile);
/// The image of the network that the friend plays through.
std::string get_normalized_user_platform(const friend_profile& profile, bool large);
std::string get_default_avatar_name();
/// The avatar is a texture of the game rather than a picture to fetch.
bool has_user_local_avatar(const friend_profile& profile);

} // namespace social_api
} // namespace city
