/*
 * Pages through a strip of gifts. The arrow actions turn one page each, while a held finger only
 * sets a direction that the timer then follows.
 */
#include "ui_common/gifts/gift_strip_dialog.h"

#include "engine/log.h"

namespace city {

void gift_strip_dialog::load_strip(std::string_view layout, list_delegate spinboard_delegate)
{
    bind_action("on_arrow_btn_l_action", [this] { turn_page(-1); });
    bind_action("on_arrow_btn_r_action", [this] { turn_page(1); });
    bind_action("on_city_day_dialog_ok_button_action", [this] { take_gifts(); });
    // The actions and the delegate are bound before the layout that names them is loaded.
    bind_delegate("spinboard_delegate", std::move(spinboard_delegate));
    host().set_theme_flags(theme_flag_close);
    load_content(layout);
}

void gift_strip_dialog::report_unknown_gift(std::string_view type_name)
{
    conlog("not found get_object_info_by_type_name for type \"{}\"", type_name);
}

void gift_strip_dialog::handle_touch(const touch_event& touch)
{
    if (touch.action == touch_action_move)
        return;
    // Any touch event but a move stops the scrolling first, so lifting the finger or pressing
    // elsewhere leaves the step at 0. Moves are ignored, so a finger that slides off keeps its
    // direction.
    m_page_step = 0;
    m_rebuilds.reset();
    if (touch.action == touch_action_release)
        return;
    if (covers(child("btn_r_touch_w").screen_rect(), touch.point))
        m_page_step = 1;
    else if (covers(child("btn_l_touch_w").screen_rect(), touch.point))
        m_page_step = -1;
}

void gift_strip_dialog::on_timer(millis tick)
{
    if (m_page_step == 0)
        return;
    turn_page(m_page_step);
    // The page turns on each tick, but the cells are rebuilt only when the throttle allows it.
    if (m_rebuilds.is_due(tick))
        spinboard().update_content();
}

void gift_strip_dialog::turn_page(int step) const
{
    const list_widget strip = spinboard();
    strip.set_active_page(strip.active_page() + step);
}

} // namespace city
