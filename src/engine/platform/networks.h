#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class city_data;

enum vorn_gender { vorn_male = 0, vorn_female = 1, vorn_unknown = 2, vorn_default = vorn_male };

struct user_profile {
    std::string uid;
    std::string first_name;
    std::string last_name;
    std::string avatar_url;
    vorn_gender gender = vorn_unknown;
    std::string city_name;
    std::string aliase;
    /// Shown as a neighbor of the player on the network.
    bool is_neighbor = true;
};

/// A post or a message to friends.
struct social_request {
    std::string name;
    name_map<std::string> arguments;
};

struct social_request_info {
    std::string name;

    social_request generate_request() const { return {name, {}}; }
};

/// The device's social network, which the host plugs in (`social_networks::set_link`). Without one nothing is sent
/// and nobody but the player is known.
class social_link {
public:
    virtual ~social_link() = default;
    virtual void send_request(const social_request& request) = 0;
    virtual void send_to_wall(const name_map<std::string>& post) = 0;
    /// Asks the network for these people. It answers on the game thread, never inside this call: first
    /// `social_networks::add_profile` for each of them it has found, then `social_networks::on_users_answered` with the
    /// ids it answers for, found or not. A query that fails is answered in the same way, with nobody found.
    virtual void query_users(const std::vector<std::string>& uids) = 0;
    /// Takes the player to a friend's city.
    virtual void visit(std::string_view uid, object_id object, int room_id) = 0;
};

/// The requests that the game knows: the names listed in the "social_requests" sections of the city data.
class social_requests {
public:
    social_requests(const city_data& data, social_link* const& link);

    const social_request_info* get_request_info(std::string_view name) const;
    std::optional<social_request> create_request(std::string_view name, name_map<std::string> arguments = {}) const;
    void send_request(const social_request& request) const;

    void add_request_info(std::string_view name);

private:
    name_map<social_request_info> m_infos;
    social_link* const& m_link;
};

/// Which network the player came in through: a social network, or the game's own account in a plain or an
/// authorised form.
enum class network_type { social, game_account, game_account_authorized };

/// The networks that a player may be signed in to beside the main one.
enum vorn_network_type {
    vorn_network_social = 0,
    vorn_network_mirdo = 1,
    vorn_network_vkontakte = 2,
    vorn_network_moi_mir = 3,
    vorn_network_odnoklassniki = 4,
};

/// The player's social network. Only the player's own profile is known before it has been queried.
class social_networks {
public:
    explicit social_networks(const city_data& data);

    void set_link(social_link* link) { plug_link(m_link, link, "social_link"); }

    const std::string& get_user_id() const;
    /// The player's own; null when the network has none.
    const user_profile* get_user_profile() const { return get_user(get_user_id()); }
    const user_profile* get_user(std::string_view uid) const;
    /// Whether the id can be queried: the network's ids are made of letters, digits and "_-:.".
    bool check_uid(std::string_view uid) const;
    /// Asks the network for these people; `events::query_users_complete` tells of its answer on a later turn. The
    /// answers that have come by a turn are told by one notification, so that a list asking for each of its rows is
    /// told once, not once a row: an answer that comes by the turn after the queries is told on that turn, a later one
    /// on the turn after it comes. Without a link nobody answers, and nothing is told.
    void query_users(const std::vector<std::string>& uids);
    /// The network's answer for these ids: those that it has found it has added with `add_profile`. The others stay
    /// unknown, and may be asked for again.
    void on_users_answered(const std::vector<std::string>& uids);

    /// False for the player's own id, a bad one, or without internet.
    bool visit_to_friend_and_activate_object(std::string_view uid, object_id object, int room_id) const;

    /// What the network knows of someone, known to the game once the network has answered for them. One of the same
    /// uid is replaced.
    void add_profile(user_profile profile);

    network_type get_current_network() const { return current_network; }
    network_type current_network = network_type::social;
    /// Which social network the main one is.
    vorn_network_type get_current_network_type() const { return current_network_type; }
    vorn_network_type current_network_type = vorn_network_social;

    /// Networks beside the main one: those that exist on this build, and those that the player is signed in to.
    bool is_secondary_network_exist(vorn_network_type type) const { return secondary_networks.contains(type); }
    bool is_secondary_network_logged(vorn_network_type type) const { return logged_secondary_networks.contains(type); }
    std::set<vorn_network_type> secondary_networks;
    std::set<vorn_network_type> logged_secondary_networks;

    bool is_available_share_requests = false;
    social_requests requests_processor;

    /// A post on the player's wall, kept in `wall_posts`.
    void send_to_wall(name_map<std::string> post);
    std::vector<name_map<std::string>> wall_posts;

private:
    void tell_answers_later();

    social_link* m_link = nullptr;
    name_map<user_profile> m_profiles;
    /// The ids that the network has answered for.
    std::set<std::string, std::less<>> m_answered;
    bool m_is_answer_untold = false;
    bool m_is_telling_posted = false;
};

namespace social_api {

enum user_name_kind { user_name_city = 0, user_name_person = 1 };

/// The alias when there is one; else the name of that kind, and the other one when it is empty.
std::string get_normalized_user_name_impl(std::string_view first_name, std::string_view last_name,
    std::string_view city_name, std::string_view alias, user_name_kind kind);
/// The profile's name as a person is called.
std::string get_normalized_user_name(const user_profile& profile);

} // namespace social_api
} // namespace city
