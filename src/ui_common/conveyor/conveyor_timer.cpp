/*
 * Drives the label and progress bar of the contract at work from one countdown. A reading first
 * calls `restart` or `count_on`, which drop the old widgets; the redraw then registers new ones,
 * and `on_timer` updates them at each step.
 */
#include "ui_common/conveyor/conveyor_timer.h"

#include "support/text.h"

namespace city::conveyor {

void conveyor_timer::restart(double seconds_left, double speed)
{
    // The assignment below resets every member, so the style has to be carried across it.
    const conveyor_timer_style style = m_style;
    *this = conveyor_timer();
    m_style = style;
    m_countdown.start(to_whole(std::round(seconds_left * ms_per_second)), speed);
}

void conveyor_timer::count_on()
{
    m_timer_label = widget();
    m_progress_widget = progress_widget();
}

bool conveyor_timer::on_timer(millis tick)
{
    if (!m_countdown.step(tick))
        return false;
    const millis left = m_countdown.left();
    // At exactly 0 a hiding label still shows 0 and goes only below that; the other kind keeps the
    // last value above 0.
    if (left > 0 || (m_style.hides_finished_label && left == 0))
        m_timer_label.set_time(m_countdown.seconds_left());
    else if (m_style.hides_finished_label)
        m_timer_label.hide();
    if (m_style.steps_progress && left >= 0 && m_progress_widget)
        m_progress_widget.set_current_progress_time(m_all_progress_time - left);
    return true;
}

void conveyor_timer::show_time_in(const widget& label)
{
    if (m_countdown.left() > 0)
        m_timer_label = label.show().set_time(m_countdown.seconds_left());
}

void conveyor_timer::create_contract_progress_widget(const widget& parent, millis all_progress_time, callback on_finish)
{
    const millis time_left = m_countdown.left();
    m_all_progress_time = all_progress_time;
    m_progress_widget = progress_widget(parent.child("progress_widget"));
    m_progress_widget.set_finish_callback(std::move(on_finish))
        .set_current_progress_time(all_progress_time - time_left)
        .set_all_progress_time(all_progress_time)
        .start_animation()
        .set_image_name("military_production_progress_bg")
        .show();
}

} // namespace city::conveyor
