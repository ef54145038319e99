#include "engine/platform/browser.h"

#include "engine/engine.h"

namespace city {
namespace {

browser_link* link()
{
    return framework().find_component<browser_link>();
}

/// The desk of a device that has none.
class no_support final : public support_manager {
public:
    void process_contact_to_support() const override {}
    std::optional<bool> write_logs_base64(const std::string&) const override { return std::nullopt; }
};

// Handed out by reference from `support_mgr`, so it has to outlive the call; callers never need a
// null test.
const no_support no_desk;

} // namespace

void open_url(std::string_view url)
{
    if (auto* device = link())
        device->open_url(url);
}

void go_to_update_page()
{
    if (auto* device = link())
        device->go_to_update_page();
}

void go_to_feedback_page()
{
    if (auto* device = link())
        device->go_to_feedback_page();
}

const html_browser* get_html_browser()
{
    auto* device = link();
    return device ? device->get_html_browser() : nullptr;
}

const support_manager& support_mgr()
{
    auto* device = link();
    return device ? device->support() : no_desk;
}

} // namespace city
