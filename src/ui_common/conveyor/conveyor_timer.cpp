#include "ui_common/conveyor/conveyor_timer.h"

#include "support/text.h"

namespace city::conveyor {

void conveyor_timer::restart(double seconds_left)
{
    *this = conveyor_timer();
    m_countdown.start(to_whole(std::round(seconds_left * ms_per_second)));
}

void conveyor_timer::on_timer(millis tick)
{
    if (m_countdown.step(tick) && m_countdown.left() > 0)
        m_timer_label.set_time(m_countdown.seconds_left());
}

void conveyor_timer::show_time_in(const widget& label)
{
    if (m_countdown.left() > 0)
        m_timer_label = label.show().set_time(m_countdown.seconds_left());
}

void conveyor_timer::create_contract_progress_widget(const widget& parent, millis all_progress_time, callback on_finish)
{
    const millis time_left = m_countdown.left();
    m_progress_widget = progress_widget(parent.child("progress_widget"));
    m_progress_widget.set_finish_callback(std::move(on_finish))
        .set_current_progress_time(all_progress_time - time_left)
        .set_all_progress_time(all_progress_time)
        .start_animation()
        .set_image_name("military_production_progress_bg")
        .show();
}

} // namespace city::conveyor
