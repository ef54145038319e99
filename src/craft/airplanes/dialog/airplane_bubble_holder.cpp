/*
 * Keeps one bubble over the dialog and closes it on a press outside it, or on any new touch for
 * the time bubble.
 */
#include "craft/airplanes/dialog/airplane_bubble_holder.h"

namespace city::craft {

void airplane_bubble_holder::open(bubble_type type, const window& bubble, std::string_view airplane_idx)
{
    if (!bubble)
        return;
    bubble.set_theme_flags(theme_flag_none).set_parent(m_owner.view());
    m_bubble_dlg = bubble.do_non_modal();
    m_bubble_state = type;
    m_airplane_idx = airplane_idx;
    m_is_bubble_touch = true;
}

void airplane_bubble_holder::close_bubble()
{
    // The handle is emptied before the dialog ends, so code run by the ending finds no bubble
    // here.
    std::exchange(m_bubble_dlg, {}).end_dialog();
    m_bubble_state.reset();
}

void airplane_bubble_holder::handle_touch(const touch_event& touch)
{
    if (touch.action != touch_action_move)
        m_press_point = touch.point - vector2(m_owner.view().screen_rect());
    if (touch.action == touch_action_press) {
        m_is_bubble_touch = false;
        return;
    }
    // The touch that opened the bubble still has its flag set and cannot close it; the next press
    // clears the flag.
    if (!m_bubble_state || m_is_bubble_touch)
        return;

    const rectangle rect = m_bubble_dlg.rect();
    const bool is_inside = vector2(rect) <= m_press_point && m_press_point <= vector2(rect) + size_of(rect);
    if (m_bubble_state == bubble_type::time || !is_inside) {
        m_is_bubble_touch = true;
        close_bubble();
    }
}

rectangle airplane_bubble_holder::rect_in_dialog(const widget& part) const
{
    if (!part)
        return {};
    // Both rectangles are on screen: a part at x 150 in a dialog at x 100 gives 50.
    const rectangle rect = part.screen_rect();
    const rectangle origin = m_owner.view().screen_rect();
    return {rect.x - origin.x, rect.y - origin.y, rect.width, rect.height};
}

} // namespace city::craft
