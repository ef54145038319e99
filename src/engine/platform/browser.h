#pragma once

#include "engine/log.h"

namespace city {

/// Leaves the game for the device's browser: a line "open_url ADDRESS" of the transcript.
inline void open_url(std::string_view url)
{
    trace("open_url {}", url);
}

} // namespace city
