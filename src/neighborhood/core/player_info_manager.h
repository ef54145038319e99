#pragma once

#include "engine/module.h"
#include "neighborhood/services/player_info_service.h"
#include "support/json.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
struct friend_profile;
} // namespace city

namespace city::neighborhood {

/// Other players' descriptions for the clan screens: from its cache, the friends list or the player's own profile,
/// else fetched from the server in batches, with a missing avatar asked of the social network.
class player_info_manager final : public listener, public player_info_service {
public:
    static constexpr std::string_view name = "player_info_manager";
    using extra_fields = std::set<std::string, std::less<>>;

    void on_init_script(engine& host);

    const player_info& get_default_user_info() const override { return m_blanc_user_info; }
    const player_info* find_player_info(std::string_view user_id) override;
    const player_info* get_player_info(std::string_view user_id, ready_callback ready = {}, bool ignore_cache = false,
        bool ignore_framework_users = false, bool need_try_update_friend_profile = false) override;
    const player_info* get_player_info_ex(const extra_fields& fields, std::string_view user_id,
        ready_callback ready = {}, bool ignore_cache = false, bool ignore_framework_users = false);
    void get_players_array_info(const std::vector<std::string>& ids, array_ready_callback ready = {},
        bool ignore_cache = false, bool ignore_framework_users = false,
        bool need_try_update_friend_profile = false) override;

    bool is_user_info_valid(const player_info& info) const;
    bool need_reload(std::string_view user_id, const player_info* cached, const extra_fields& fields) const;
    void remove_cache_for_user(std::string_view user_id);
    /// The batch throttle, called by the engine's game controller.
    void process();

    void notify_callback(const notification& event) override;

private:
    /// The player's own profile, filled afresh: nothing while the network has none.
    const player_info* own_profile();
    player_info& parse_user_info(const player_info& read);
    player_info read_answer_element(json_view element) const;
    player_info read_friend_profile(const friend_profile& profile) const;
    void finish_record(player_info& record, std::string_view user_id) const;
    void call_callbacks(player_info& record);
    void answer_waiting(const player_info& record);
    bool can_send_avatar_request(std::string_view user_id) const;
    void send_get_users_info_command(const std::vector<std::string>& ids);
    void parse_server_response(std::string_view answer);
    void try_update_friend_profile(const player_info* record) const;

    name_map<player_info> m_players_descriptions;
    name_map<std::vector<ready_callback>> m_requests;
    name_map<extra_fields> m_users_to_request;
    int m_users_to_request_counter = 0;
    bool m_pending = false;
    int m_pending_timeout = 100;
    name_map<bool> m_deleted_users;
    player_info m_own_profile;
    player_info m_blanc_user_info;
};

} // namespace city::neighborhood
