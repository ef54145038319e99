#pragma once

#include "support/types.h"

#include <algorithm>
#include <optional>

namespace city {

/// Counts periods without drift (next += period). The first call only arms it; after a pause it catches up by one
/// period a call.
class tick_counter {
public:
    explicit tick_counter(millis period = ms_per_second) : m_period(period) {}

    bool is_due(millis tick)
    {
        if (!m_next)
            m_next = tick + m_period;
        if (tick <= *m_next)
            return false;
        *m_next += m_period;
        return true;
    }

    void reset() { m_next.reset(); }

private:
    millis m_period;
    std::optional<millis> m_next;
};

/// The period of a throttle that waits until strictly more than that time has passed.
constexpr millis more_than(millis time)
{
    return time + 1;
}

constexpr millis over_a_second = more_than(ms_per_second);

/// Lets work through at most once a period (next = tick + period), starting with the first call.
class tick_throttle {
public:
    explicit tick_throttle(millis period = ms_per_second) : m_period(period) {}

    bool is_due(millis tick)
    {
        if (m_next && tick < *m_next)
            return false;
        m_next = tick + m_period;
        return true;
    }

    void reset() { m_next.reset(); }

private:
    millis m_period;
    std::optional<millis> m_next;
};

/// The time left of a countdown that a timer steps: a whole second each second, without drift, as a `tick_counter`
/// counts. It may go below 0, which `seconds_left` does not show.
class second_countdown {
public:
    /// At a speed above 1 a second of the countdown passes in 1000 / speed ms of ticks.
    void start(millis left, double speed = 1)
    {
        m_left = left;
        set_speed(speed);
        m_next_step.reset();
        m_first_tick.reset();
    }

    /// Counts on from `left` as if it had stepped at `speed` from its first step on and taken `steps` steps: the next
    /// step comes in that rhythm.
    void restep(millis left, double speed, long long steps)
    {
        m_left = left;
        set_speed(speed);
        if (m_first_tick)
            m_next_step = *m_first_tick + static_cast<double>(steps + 1) * m_step;
    }

    /// From the next step on.
    void set_speed(double speed) { m_step = static_cast<double>(ms_per_second) / (speed > 0 ? speed : 1); }

    /// True when a second of the countdown has gone by; at most one per call.
    bool step(millis tick)
    {
        const auto now = static_cast<double>(tick);
        if (!m_next_step) {
            m_first_tick = now;
            m_next_step = now + m_step;
        }
        if (now <= *m_next_step)
            return false;
        *m_next_step += m_step;
        m_left -= ms_per_second;
        return true;
    }

    millis left() const { return m_left; }
    double seconds_left() const { return to_seconds(std::max<millis>(m_left, 0)); }

private:
    millis m_left = 0;
    double m_step = ms_per_second;
    std::optional<double> m_next_step;
    std::optional<double> m_first_tick;
};

/// Lets work through once in each whole second of the tick counter.
class second_gate {
public:
    bool is_new_second(millis tick)
    {
        const millis second = tick / ms_per_second;
        if (second <= m_last_second)
            return false;
        m_last_second = second;
        return true;
    }

private:
    millis m_last_second = 0;
};

} // namespace city
