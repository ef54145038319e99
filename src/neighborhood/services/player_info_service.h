#pragma once

#include "engine/plugged_interface.h"
#include "neighborhood/records/player_info.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace city::neighborhood {

/// Descriptions of other players, fetched in batches and cached. Plugged in by the player info manager.
class player_info_service : public plugged_interface<player_info_service, "player_info_service"> {
public:
    using ready_callback = std::function<void(const player_info* info)>;
    using array_ready_callback = std::function<void(const name_map<const player_info*>& infos)>;

    virtual ~player_info_service() = default;

    virtual const player_info& get_default_user_info() const = 0;
    /// The description at hand, asking no one: the player's own profile on his own field, else the cached record;
    /// nothing while none is known. What redraws on a change draws from this, so that a redraw never sends.
    virtual const player_info* find_player_info(std::string_view user_id) = 0;
    virtual const player_info* get_player_info(std::string_view user_id, ready_callback ready = {},
        bool ignore_cache = false, bool ignore_framework_users = false,
        bool need_try_update_friend_profile = false) = 0;
    virtual void get_players_array_info(const std::vector<std::string>& ids, array_ready_callback ready = {},
        bool ignore_cache = false, bool ignore_framework_users = false,
        bool need_try_update_friend_profile = false) = 0;
};

player_info_service* player_infos();

} // namespace city::neighborhood
