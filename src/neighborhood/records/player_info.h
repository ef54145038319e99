#pragma once

#include "engine/platform/networks.h"

#include <cstdint>
#include <optional>
#include <string>

namespace city::neighborhood {

/// Another player as the clan screens describe them.
struct player_info {
    std::string user_id;
    std::optional<std::string> first_name;
    std::optional<std::string> last_name;
    std::optional<std::string> city_name;
    std::string aliase;
    std::optional<int> level;
    vorn_gender gender = vorn_male;
    std::optional<std::string> avatar_url;
    bool is_neighbor = true;
    bool is_friend = false;
    std::optional<bool> is_subscribed;
    bool is_bot = false;
    std::int64_t server_time = 0; ///< Seconds, when the record was read.
    bool need_query_update = false;
    bool social_request_processed = false;
    /// Only on the default record: the default player name.
    std::string name;
};

} // namespace city::neighborhood
