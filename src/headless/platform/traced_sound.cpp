/*
 * Writes requests for sound as transcript lines. No record is kept of running loops, so stopping
 * or pausing one that was not started is traced just the same.
 */
#include "headless/platform/traced_sound.h"

#include "engine/log.h"

namespace city::headless {

void traced_sound::play(std::string_view sample)
{
    trace("sound {}", sample);
}

void traced_sound::play_loop(std::string_view sample)
{
    trace("sound loop {}", sample);
}

void traced_sound::stop_loop(std::string_view sample)
{
    trace("sound stop {}", sample);
}

void traced_sound::pause_loop(std::string_view sample)
{
    trace("sound pause {}", sample);
}

void traced_sound::resume_loop(std::string_view sample)
{
    trace("sound resume {}", sample);
}

} // namespace city::headless
