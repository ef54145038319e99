#pragma once

#include "support/types.h"
#include "ui_common/hold_step.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace city::neighborhood {

/// An arrow of a counter that repeats its change while the player holds it, on the window's timer. The arrows of one
/// direction share one: a later press takes over, and a release of either stops it.
class hold_repeat {
public:
    /// One repeat of the held arrow, with the number of repeats since the press.
    using repeat_fn = std::function<void(std::string_view index, int counter)>;

    hold_repeat(millis delta, repeat_fn on_repeat)
        : delta(delta), m_repeat_delay(delta), m_on_repeat(std::move(on_repeat))
    {
    }

    /// The press keeps the counter and the last tick, which a release has left at 0.
    void press(std::string_view arrow, int minimum, int maximum);
    /// A change on each tick that comes more than `delta` after the last one.
    void update_val(millis tick);
    void reset();
    /// The device's repeat delay, which a release restores.
    void set_repeat_delay(millis repeat_delay) { delta = m_repeat_delay = repeat_delay; }

    bool is_pressed = false;
    std::string index; ///< The arrow held.
    int counter = 0;
    millis last_tick = 0;
    millis delta = 0;
    int min = 0;
    int max = 0; ///< The top of the range that sets the acceleration.

private:
    millis m_repeat_delay = 0;
    repeat_fn m_on_repeat;
};

} // namespace city::neighborhood
