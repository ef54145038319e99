#pragma once

#include "engine/log.h"

#include <fmt/core.h>
#include <utility>

/// The ad manager's log lines: verbose ones on the channel "monetization", failures in the error log.
namespace city::ads::ad_log {

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args)
{
    vrblog("monetization", "[ad_monetization_manager 2.2] {}", fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args)
{
    errlog("[ad_monetization_manager 2.2] {}", fmt::format(format, std::forward<Args>(args)...));
}

} // namespace city::ads::ad_log
