#pragma once

#include "engine/platform/statistics.h"

#include <string_view>

namespace city::headless {

/// Sends nothing: each event is a line "statistic NAME user_id=... key=value ..." of the transcript, and each answer
/// to a banner a line "banner_info user_id=... level=N banner_id=... action=...".
class traced_statistics final : public statistics_link {
public:
    void send_custom_event(std::string_view user_id, std::string_view event_name, const arguments& args) override;
    void send_banner_info(
        std::string_view user_id, int level, std::string_view banner_id, std::string_view action) override;
};

} // namespace city::headless
