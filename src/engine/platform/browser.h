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

} // namespace city
