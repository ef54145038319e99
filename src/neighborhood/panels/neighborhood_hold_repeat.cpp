/*
 * A press arms the state, timer ticks count and report repeats, and a reset disarms it.
 */
#include "neighborhood/panels/neighborhood_hold_repeat.h"

namespace city::neighborhood {

void hold_repeat::press(std::string_view arrow, int minimum, int maximum)
{
    is_pressed = true;
    index = arrow;
    min = minimum;
    max = maximum;
}

void hold_repeat::update_val(millis tick)
{
    // With a delta of 100 and a last tick of 1000, tick 1100 is ignored and 1101 repeats.
    if (!is_pressed || tick - last_tick <= delta)
        return;
    last_tick = tick;
    ++counter;
    if (m_on_repeat)
        m_on_repeat(index, counter);
}

void hold_repeat::reset()
{
    counter = min = max = 0;
    last_tick = 0;
    is_pressed = false;
    delta = m_repeat_delay;
}

} // namespace city::neighborhood
