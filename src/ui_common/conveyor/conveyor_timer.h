#pragma once

#include "engine/ui/progress.h"
#include "support/throttle.h"

namespace city::conveyor {

/// The countdown and the progress widget of the contract at work. It never notices the end of the work by itself:
/// the progress widget's finish callback does.
class conveyor_timer {
public:
    /// The line has been read: counts from these seconds, and forgets the widgets of the earlier reading.
    void restart(double seconds_left);
    void on_timer(millis tick);

    /// Shows the label and keeps it current, if any time is left.
    void show_time_in(const widget& label);
    /// Starts the parent's "progress_widget".
    void create_contract_progress_widget(const widget& parent, millis all_progress_time, callback on_finish);

    void force_progress() const { m_progress_widget.force_progress(); }
    /// The end of the work no longer refreshes anything.
    void drop_finish_callback() const { m_progress_widget.set_finish_callback({}); }
    bool is_force_progress_animation() const { return m_progress_widget.is_force_progress_animation(); }

private:
    second_countdown m_countdown;
    widget m_timer_label;
    progress_widget m_progress_widget;
};

} // namespace city::conveyor
