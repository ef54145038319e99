#pragma once

#include "support/types.h"

namespace city {

/// Where the two clocks stand as the engine starts.
struct clock_start {
    millis tick = 0;
    millis server_time = 0;
};

/// The two clocks: the server's, which the game's rules run on, and the tick counter of timers and animations. The
/// host sets both each frame.
class game_clock {
public:
    explicit game_clock(clock_start start = {}) : m_tick(start.tick), m_server_time(start.server_time) {}

    millis tick() const { return m_tick; }
    millis server_time() const { return m_server_time; }

    void set_server_time(millis time) { m_server_time = time; }
    void set_tick(millis tick) { m_tick = tick; }

    void advance(millis delta)
    {
        m_tick += delta;
        m_server_time += delta;
    }

private:
    millis m_tick;
    millis m_server_time;
};

} // namespace city
