#pragma once

#include "announcements/city_social_share_checker_helper.h"
#include "engine/announcements/social_share.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace city::announcements {

/// The wall post of a request's text: a title before the first blank line, and the body after it.
wall_post build_wall_post(std::string_view raw_string, std::string_view request_name, std::string_view request_type);

/// The game's answers to the social layer.
class social_share_builder final : public social_share_hooks {
public:
    wall_post build_wall_post(
        std::string_view raw_string, std::string_view request_name, std::string_view request_type) const override
    {
        return announcements::build_wall_post(raw_string, request_name, request_type);
    }
    std::string get_request_name(int room_id, std::int64_t zone_id, bool new_zone) const override
    {
        return announcements::get_request_name(room_id, zone_id, new_zone);
    }
};

} // namespace city::announcements
