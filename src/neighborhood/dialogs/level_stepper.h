#pragma once

#include "engine/ui/widget.h"
#include "neighborhood/panels/neighborhood_hold_repeat.h"

#include <string_view>

namespace city::neighborhood {

/// A number between two bounds with a + and a − control. A tap moves it by one; a held control repeats and speeds up,
/// so that the whole range can be crossed quickly. The host passes its timer ticks on.
class level_stepper {
public:
    /// The tags of the stepper's widgets in the host's layout.
    struct layout {
        std::string_view value_label;
        std::string_view inc_touch;
        std::string_view dec_touch;
        std::string_view inc_widget;
        std::string_view dec_widget;
        std::string_view inc_background;
        std::string_view dec_background;
    };

    static constexpr millis default_interval = 100;
    /// On the platform whose ticks come slowly.
    static constexpr millis slow_platform_interval = 300;
    /// The fixed span that sets the step sizes, whatever the bounds.
    static constexpr int held_range = 300;

    level_stepper(int lower, int upper);

    /// Wires the touch areas of the host's layout; the repeat interval follows the platform.
    void attach(const widget& root, const layout& tags);
    /// Clamped to the bounds; the lower bound wins when they cross.
    void set_level(int level);
    int level() const { return m_level; }
    void on_timer(millis tick);

    void press(bool up);
    void release(bool up);

private:
    /// One of the two controls; both may be held at once.
    struct control {
        hold_repeat repeat;
        widget button;
        widget background;
    };

    control& control_of(bool up) { return up ? m_inc : m_dec; }
    void step(bool up, int counter);
    void update_buttons() const;

    int m_lower = 0;
    int m_upper = 0;
    int m_level = 0;
    widget m_label;
    control m_inc;
    control m_dec;
};

} // namespace city::neighborhood
