#pragma once

#include "engine/ui/progress.h"
#include "support/throttle.h"

namespace city::conveyor {

/// What sets one window's countdown apart from the others.
struct conveyor_timer_style {
    /// Once the countdown has passed 0 the label hides, in place of standing still.
    bool hides_finished_label = false;
    /// Each step also sets the progress widget to the time left.
    bool steps_progress = false;
};

/// The countdown and the progress widget of the contract at work. It never notices the end of the work by itself:
/// the progress widget's finish callback does.
class conveyor_timer {
public:
    void set_style(conveyor_timer_style style) { m_style = style; }
    /// The line has been read: counts from these seconds, and forgets the widgets of the earlier reading. A second of
    /// the countdown passes in 1000 / speed ms.
    void restart(double seconds_left, double speed = 1);
    /// The line has been read again and its work ends as before: the countdown steps on in its rhythm, and only the
    /// widgets of the earlier reading are forgotten.
    void count_on();
    /// From the next step on.
    void set_speed(double speed) { m_countdown.set_speed(speed); }
    /// True when the countdown took a step.
    bool on_timer(millis tick);
    bool has_time_left() const { return m_countdown.left() > 0; }

    /// Shows the label and keeps it current, if any time is left.
    void show_time_in(const widget& label);
    /// Starts the parent's "progress_widget".
    void create_contract_progress_widget(const widget& parent, millis all_progress_time, callback on_finish);

    void force_progress() const { m_progress_widget.force_progress(); }
    /// A forced fill stops where it stands and reaches no end: the next reading starts the bar anew.
    void stop_forced_progress() const { m_progress_widget.set_force_progress_animation(false); }
    /// The end of the work no longer refreshes anything.
    void drop_finish_callback() const { m_progress_widget.set_finish_callback({}); }
    bool is_force_progress_animation() const { return m_progress_widget.is_force_progress_animation(); }

private:
    conveyor_timer_style m_style;
    second_countdown m_countdown;
    millis m_all_progress_time = 0;
    widget m_timer_label;
    progress_widget m_progress_widget;
};

} // namespace city::conveyor
