#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

/// The engine's embedded HTML browser.
class html_browser {
public:
    virtual ~html_browser() = default;
    virtual bool show() const = 0;
    virtual bool open(std::string_view url) const = 0;
};

/// The engine's own support desk.
class support_manager {
public:
    virtual ~support_manager() = default;
    virtual void process_contact_to_support() const = 0;
    /// Writes the application's logs to the file in Base64. None on an engine that cannot.
    virtual std::optional<bool> write_logs_base64(const std::string& path) const = 0;
};

/// The device's ways out of the game, which the host plugs in (`engine::plug_in<browser_link>`). Without one the game
/// stays where it is, has no embedded browser and no support desk.
class browser_link : public plugged_interface<browser_link, "browser_link"> {
public:
    virtual ~browser_link() = default;
    /// Leaves the game for the device's browser.
    virtual void open_url(std::string_view url) = 0;
    /// The store's page of the application.
    virtual void go_to_update_page() = 0;
    /// Where the player tells what he thinks of the application.
    virtual void go_to_feedback_page() = 0;
    /// Null on a device without one.
    virtual const html_browser* get_html_browser() const = 0;
    virtual const support_manager& support() const = 0;
};

void open_url(std::string_view url);
void go_to_update_page();
void go_to_feedback_page();

/// Null on a device without one.
const html_browser* get_html_browser();

const support_manager& support_mgr();

} // namespace city
