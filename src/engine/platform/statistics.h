#pragma once

#include "support/text.h"

namespace city {

/// Sends nothing: each event is a line "statistic NAME user_id=... key=value ..." of the transcript.
class statistics_service {
public:
    using arguments = std::vector<std::pair<std::string, text_value>>;

    void send_custom_event(std::string_view user_id, std::string_view event_name, const arguments& args = {});

    /// An answer to a commercial banner: a line "banner_info user_id=... level=N banner_id=... action=..." of the
    /// transcript.
    void send_banner_info(std::string_view user_id, int level, std::string_view banner_id, std::string_view action);

    void send_statistics_tutorial_connection_off(std::string_view stage, std::string_view action)
    {
        send_custom_event("", "tutorial_connection_off", {{"stage", stage}, {"action", action}});
    }
};

} // namespace city
