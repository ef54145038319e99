#pragma once

#include "engine/plugged_interface.h"
#include "support/text.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// The statistics service's client on the device, which the host plugs in (`statistics_service::set_link`).
class statistics_link {
public:
    using arguments = std::vector<std::pair<std::string, text_value>>;

    virtual ~statistics_link() = default;
    virtual void send_custom_event(std::string_view user_id, std::string_view event_name, const arguments& args) = 0;
    /// An answer to a commercial banner.
    virtual void send_banner_info(
        std::string_view user_id, int level, std::string_view banner_id, std::string_view action) = 0;
};

/// The game's events for the statistics service. Without a link they go nowhere.
class statistics_service {
public:
    using arguments = statistics_link::arguments;

    void set_link(statistics_link* link) { plug_link(m_link, link, "statistics_link"); }

    void send_custom_event(std::string_view user_id, std::string_view event_name, const arguments& args = {});
    void send_banner_info(std::string_view user_id, int level, std::string_view banner_id, std::string_view action);

    void send_statistics_tutorial_connection_off(std::string_view stage, std::string_view action)
    {
        send_custom_event("", "tutorial_connection_off", {{"stage", stage}, {"action", action}});
    }

private:
    statistics_link* m_link = nullptr;
};

} // namespace city
