/*
 * Keeps a booster button up to date after `fill_button` has found the manager and the widgets. The
 * timer leads to `update_content`, which refreshes the time and calls `update_event_time` for the
 * rest when the time left shows a change of state.
 */
#include "boosters/panel/ui_boosters_button.h"

#include "boosters/boosters_texts.h"
#include "boosters/boosters_utils.h"
#include "engine/log.h"

namespace city::boosters {

void ui_boosters_button::fill_button(const widget& parent)
{
    m_parent = parent;
    m_manager = boosters_utils::get_boosters_manager();
    if (!m_manager)
        return;
    parent.create_child(name);
    if (parent.visible())
        setup_widgets();
    update_event_time();
}

void ui_boosters_button::setup_widgets()
{
    m_active_layout = m_parent.find_child("active_booster_layout");
    m_timer_label = m_parent.find_child("timer_label");
    m_multiply_label = m_parent.find_child("multiply_counter_label");
    if (!m_active_layout || !m_timer_label || !m_multiply_label)
        return errlog("[new_year_2019] [boosters_button] [setup_widgets] some widgets is nil");
    m_parent.child("booster_button").set_action([this] { m_manager->show_boosters_dialog(booster_type); });
}

double ui_boosters_button::update_time() const
{
    // The label is looked up only once the manager is known, so this check also covers a button
    // without a manager.
    if (!m_timer_label)
        return 0;
    const double time_left = m_manager->get_boosters_end_time(booster_type);
    m_timer_label.set_time(time_left);
    return time_left;
}

void ui_boosters_button::update_content()
{
    const double time_left = update_time();
    const double previous = std::exchange(m_previous_time_left, time_left);
    // From 5 to 4 seconds only the label moves. From 0 to 60, or from 60 to 120 when time was
    // added, the value rises and the whole button is refreshed, as it is when 1 falls to 0.
    if (time_left > previous || (previous > 0 && time_left <= 0))
        update_event_time();
}

void ui_boosters_button::update_event_time() const
{
    if (!m_manager)
        return;
    const bool is_running = update_time() > 0;
    m_active_layout.set_visible(is_running);
    if (is_running)
        m_multiply_label.set_caption(multiplier_text(m_manager->get_boosters_acceleration(booster_type)));
    m_parent.child("booster_button_icon").set_texture_name(m_manager->get_boosters_icon(booster_type));
}

} // namespace city::boosters
