/*
 * Passes events and banner answers straight to the plugged-in link; without one they are dropped,
 * not queued for later.
 */
#include "engine/platform/statistics.h"

namespace city {

void statistics_service::send_custom_event(std::string_view user_id, std::string_view event_name, const arguments& args)
{
    if (m_link)
        m_link->send_custom_event(user_id, event_name, args);
}

void statistics_service::send_banner_info(
    std::string_view user_id, int level, std::string_view banner_id, std::string_view action)
{
    if (m_link)
        m_link->send_banner_info(user_id, level, banner_id, action);
}

} // namespace city
