#pragma once

#include "support/types.h"

namespace city {

/// The two clocks: the server's, which the game's rules run on, and the tick counter of timers and animations.
class game_clock {
public:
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
    millis m_tick = 10'000;
    millis m_server_time = 1'700'000'000'000;
};

} // namespace city
