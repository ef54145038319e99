#pragma once

#include "engine/platform/browser.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::headless {

/// What works is read from the configuration: the member "html_browser" ({"available", "show", "open"}, each true
/// unless given false), and "support_mgr", which may say {"write_logs": false} for an engine that cannot write its
/// logs, or {"write_logs": "fails"}. Each call is a line of the transcript: "open_url ADDRESS", "go_to_update_page",
/// "go_to_feedback_page", "html_browser show ...", "html_browser open ...", "process_contact_to_support".
class traced_browser final : public browser_link, html_browser, support_manager {
public:
    void open_url(std::string_view url) override;
    void go_to_update_page() override;
    void go_to_feedback_page() override;
    const html_browser* get_html_browser() const override;
    const support_manager& support() const override { return *this; }

private:
    bool show() const override;
    bool open(std::string_view url) const override;
    void process_contact_to_support() const override;
    std::optional<bool> write_logs_base64(const std::string& path) const override;
};

} // namespace city::headless
