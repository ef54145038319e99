#pragma once

#include "engine/ui/widget.h"

#include <array>

namespace city {

/// One step of a pressed marker's pulse. Its scale starts where the step before it ended.
struct pulse_step {
    double scale_to = 1;
    double scale_seconds = 0;
    double move_seconds = 0;
    double tablet_offset = 0; ///< How far it shifts sideways.
    double phone_offset = 0;
    double pause_after = 0; ///< Before the next step starts.
};

/// The squeeze and bounce of a pressed map marker: four steps, and the callback after one of them.
struct press_pulse {
    std::array<pulse_step, 4> steps;
    int callback_after_step = 4; ///< 1-based.
};

/// The event markers of the world map.
const press_pulse& event_marker_pulse();
/// The zone pictures of the service maps.
const press_pulse& service_map_pulse();

/// The sideways offset of a step (1 to 4) on this device.
double pulse_offset(const press_pulse& pulse, int step);

/// Plays the pulse on the widget's transform; the callback runs once, whatever becomes of the widget.
void play_press_pulse(const widget& target, const press_pulse& pulse, callback on_pressed);

} // namespace city
