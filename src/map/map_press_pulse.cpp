/*
 * Holds the timing tables of two marker pulses and turns such a table into one animation sequence
 * on a widget. The sequence starts a step's movements, waits for that step's pause and goes on, so
 * movements may overlap.
 */
#include "map/map_press_pulse.h"

#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/ui/animation.h"

namespace city {

const press_pulse& event_marker_pulse()
{
    // The steps start at 0, 0.07, 0.21 and 0.26 seconds. The callback follows the start of step 4,
    // so it comes at 0.26 while the last movement runs until 0.39.
    static const press_pulse pulse{{{
                                       {0.95, 0.07, 0.07, 2, 1, 0.07},
                                       {1.03, 0.07, 0.07, -1, -0.5, 0.14},
                                       {0.98, 0.1, 0.1, 1, 0.5, 0.05},
                                       {1.0, 0.13, 0.13, 1, 0.1, 0},
                                   }},
        4};
    return pulse;
}

const press_pulse& service_map_pulse()
{
    // Here the callback follows the start of step 2, at 0.06 seconds, and the pulse goes on until
    // 0.36.
    static const press_pulse pulse{{{
                                       {0.95, 0.07, 0.06, 2, 1, 0.06},
                                       {1.03, 0.07, 0.06, -1, -0.5, 0.12},
                                       {0.98, 0.1, 0.1, 1, 0.5, 0.05},
                                       {1.0, 0.13, 0.13, 0.1, 0.1, 0},
                                   }},
        2};
    return pulse;
}

double pulse_offset(const press_pulse& pulse, int step)
{
    // Out-of-range steps take the nearest end: 0 reads the first step, 7 the fourth.
    const pulse_step& chosen = pulse.steps.at(std::clamp(step, 1, 4) - 1);
    return framework().device().is_tablet ? chosen.tablet_offset : chosen.phone_offset;
}

void play_press_pulse(const widget& target, const press_pulse& pulse, callback on_pressed)
{
    std::vector<animator> sequence;
    double scale_from = 1;
    for (int number = 1; number <= 4; ++number) {
        const pulse_step& step = pulse.steps.at(number - 1);
        const double offset = pulse_offset(pulse, number);
        // Copied for the lambda, which runs after the loop has already moved scale_from on.
        const double from = scale_from;
        // Each step starts its movements and goes on at once: the pauses alone set when the next one starts.
        sequence.push_back(animation::event([target, step, offset, from] {
            target.add_animator(animation::group({animation::scale(from, step.scale_to, step.scale_seconds),
                animation::translate({}, {offset, 0}, step.move_seconds)}));
        }));
        if (number == pulse.callback_after_step)
            sequence.push_back(animation::event(on_pressed));
        if (step.pause_after > 0)
            sequence.push_back(animation::pause(step.pause_after));
        scale_from = step.scale_to;
    }
    target.add_animator(animation::sequence(std::move(sequence)));
}

} // namespace city
