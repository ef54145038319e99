/*
 * Decides which touches belong to a bubble, and closes the bubble when a touch is released outside
 * its window.
 */
#include "events/new_year_2019/board/order_bubble_dlg.h"

namespace city::new_year {
namespace {

bool is_outside(vector2 point, const rectangle& own)
{
    // The point is relative to the window's corner; the edges count as inside.
    return point.x < 0 || point.y < 0 || point.x > own.width || point.y > own.height;
}

} // namespace

bool order_bubble_dlg::is_touch_inside(vector2 point) const
{
    // Without a host, any point counts as inside.
    return !host() || !is_outside(point, host().screen_rect());
}

dialog_init_arg order_bubble_dlg::get_dialog_init_arg()
{
    return {.has_animation = false, .need_activate_diactivate_animation = false};
}

void order_bubble_dlg::handle_touch(const touch_event& touch)
{
    // The touch comes in screen coordinates, so the window's corner is subtracted first.
    if (touch.action == touch_action_release &&
        is_outside(touch.point - vector2(host().screen_rect()), host().screen_rect()))
        host().delay_destroy_dialog();
}

} // namespace city::new_year
