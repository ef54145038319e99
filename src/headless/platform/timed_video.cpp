/*
 * Plays a video as a wait: play sets the end tick, and the first advance at or after it reports
 * the end, unless close comes first.
 */
#include "headless/platform/timed_video.h"

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "headless/platform/headless_device.h"

namespace city::headless {

void timed_video::play(std::string_view file_name)
{
    m_file_name = file_name;
    m_ends = framework().clock().tick() + device_startup_settings().video_length;
    trace("video play {}", file_name);
}

void timed_video::close(std::string_view file_name)
{
    m_ends.reset();
    trace("video closed {}", file_name);
}

void timed_video::advance(millis tick)
{
    if (!m_ends || tick < *m_ends)
        return;
    // Cleared before the call, so that a video started from on_video_ended keeps its own end.
    m_ends.reset();
    trace("video played {}", m_file_name);
    splash_video_preloader().on_video_ended();
}

} // namespace city::headless
