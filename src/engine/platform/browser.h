#pragma once

#include "engine/log.h"

namespace city {

/// Leaves the game for the device's browser: a line "open_url ADDRESS" of the transcript.
inline void open_url(std::string_view url)
{
    trace("open_url {}", url);
}

/// The store's page of the application: a line "go_to_update_page" of the transcript.
inline void go_to_update_page()
{
    trace("go_to_update_page");
}

/// Where the player tells what he thinks of the application: a line "go_to_feedback_page" of the transcript.
inline void go_to_feedback_page()
{
    trace("go_to_feedback_page");
}

/// The engine's embedded HTML browser. The stand-in reads what works from the member "html_browser" of the
/// configuration ({"available", "show", "open"}, each true unless given false); each call is a line of the transcript.
class html_browser {
public:
    bool show() const;
    bool open(std::string_view url) const;
};

/// Null on a device without one.
const html_browser* get_html_browser();

/// The engine's own support desk. The member "support_mgr" of the configuration may say {"write_logs": false} for an
/// engine that cannot write its logs, or {"write_logs": "fails"}.
class support_manager {
public:
    /// A line "process_contact_to_support" of the transcript.
    void process_contact_to_support() const;
    /// Writes the application's logs to the file in Base64. None on an engine that cannot.
    std::optional<bool> write_logs_base64(const std::string& path) const;
};

const support_manager& support_mgr();

} // namespace city
