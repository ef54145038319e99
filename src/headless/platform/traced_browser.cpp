/*
 * Writes browser and support calls to the transcript and answers them from two configuration
 * sections. A section is looked up again at each call that needs it, so an answer follows the
 * configuration that the object factory holds at that time. Only the log writing touches a file.
 */
#include "headless/platform/traced_browser.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/checksums.h"

#include <fstream>

namespace city::headless {
namespace {

struct browser_config {
    static constexpr std::string_view section = "html_browser";
    explicit browser_config(json_view source)
        : available(source["available"].flag(true)), shows(source["show"].flag(true)), opens(source["open"].flag(true))
    {
    }

    bool available;
    bool shows;
    bool opens;
};

struct support_config {
    static constexpr std::string_view section = "support_mgr";
    explicit support_config(json_view source) : write_logs(source["write_logs"]) {}

    json_view write_logs;
};

const browser_config& browser_settings()
{
    // Without the section, an empty JSON value makes all three flags true.
    static const browser_config defaults{json_view()};
    const auto* config = framework().object_factory().config<browser_config>();
    return config ? *config : defaults;
}

constexpr std::string_view headless_log = "headless log: the game started and ran its scenario\n";

} // namespace

void traced_browser::open_url(std::string_view url)
{
    trace("open_url {}", url);
}

void traced_browser::go_to_update_page()
{
    trace("go_to_update_page");
}

void traced_browser::go_to_feedback_page()
{
    trace("go_to_feedback_page");
}

const html_browser* traced_browser::get_html_browser() const
{
    // A null here tells the caller that there is no browser, whatever show and open are set to.
    return browser_settings().available ? this : nullptr;
}

bool traced_browser::show() const
{
    const bool shown = browser_settings().shows;
    trace("html_browser show {}", shown);
    return shown;
}

bool traced_browser::open(std::string_view url) const
{
    const bool opened = browser_settings().opens;
    trace("html_browser open {} {}", url, opened);
    return opened;
}

void traced_browser::process_contact_to_support() const
{
    trace("process_contact_to_support");
}

std::optional<bool> traced_browser::write_logs_base64(const std::string& path) const
{
    const auto* config = framework().object_factory().config<support_config>();
    const json_view setting = config ? config->write_logs : json_view();
    // Three outcomes: an explicit false gives no value, the text "fails" gives false without
    // touching the file, and anything else, a missing member too, goes on to write.
    if (setting.as_bool() == false)
        return std::nullopt;
    if (setting.text() == "fails")
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << base64_encode(headless_log);
    // Closing flushes the buffer, so a write that fails only then still turns the result false.
    file.close();
    return static_cast<bool>(file);
}

} // namespace city::headless
