/*
 * Writes statistics events and banner answers as transcript lines.
 */
#include "headless/platform/traced_statistics.h"

#include "engine/log.h"

namespace city::headless {

void traced_statistics::send_custom_event(std::string_view user_id, std::string_view event_name, const arguments& args)
{
    // Collects the arguments in the order the container gives them, each with a leading space, so
    // an event without arguments ends after the user id.
    std::string details;
    for (const auto& [name, value] : args)
        details += fmt::format(" {}={}", name, value.text());
    trace("statistic {} user_id={}{}", event_name, user_id, details);
}

void traced_statistics::send_banner_info(
    std::string_view user_id, int level, std::string_view banner_id, std::string_view action)
{
    trace("banner_info user_id={} level={} banner_id={} action={}", user_id, level, banner_id, action);
}

} // namespace city::headless
