/*
 * Shows a racing player's name and, for another player, a button that visits them. set_user copies
 * the row and picks one of two panels, and handle_touch then works from that copy and from whether
 * the button was bound. set_user looks its widgets up in the content that set_content loads, so it
 * has to come second.
 */
#include "transport/railway_competition/railway_competition_user_info_popup.h"

#include "competitions/competition_utils.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene/navigation.h"
#include "engine/ui/windows.h"

namespace city::transport {

void railway_competition_user_info_popup::set_content()
{
    load_content("railway_competition_user_info_popup");
}

void railway_competition_user_info_popup::set_user(const competitions::top_list_row* user, bool is_owner)
{
    // A null row picks no panel and leaves the button unbound, so the next release just closes the
    // popup.
    if (!user) {
        conlog("[railway_competition_user_info_popup:set_user] user data empty");
        return;
    }
    m_user = *user;
    const std::string name =
        competitions::competition_utils::get_username_for_top(user->f_name, user->l_name, user->c_name);
    // The player's own row returns before the button is bound, which makes handle_touch skip its
    // whole button part.
    if (is_owner) {
        child("user_popup").show();
        child("user_name").set_caption(name);
        return;
    }
    child("friend_popup").show();
    child("friend_name").set_caption(name);
    m_goto_button = child("goto_friend_fild_button").set_disabled(false);
}

void railway_competition_user_info_popup::handle_touch(const touch_event& touch)
{
    if (m_goto_button) {
        // The hit test takes a point relative to the button, so the button's screen position is
        // subtracted first.
        const vector2 point = touch.get_point(0) - vector2(m_goto_button.screen_rect());
        if (m_goto_button.is_in_hit_zone2(point)) {
            if (touch.action == touch_action_press) {
                set_button_image(true);
                m_is_pressed = true;
            } else if (touch.action == touch_action_release) {
                set_button_image(false);
                m_is_pressed = false;
                if (m_user)
                    visit_player(m_user->uid);
            }
            // Touches over the button end here and never reach the closing code below.
            return;
        }
        if (touch.action == touch_action_move)
            set_button_image(false);
    }
    if (touch.action != touch_action_release)
        return;
    // A press that slid off the button is cancelled, and the popup stays.
    if (std::exchange(m_is_pressed, false))
        return;
    // After a press that slid off the button, the first release only clears the flag; the next one
    // outside gets here.
    close();
}

void railway_competition_user_info_popup::on_destroy()
{
    // Covers a view that is destroyed without going through close().
    framework().windows().release_capture(view());
}

void railway_competition_user_info_popup::close() const
{
    framework().windows().release_capture(view());
    view().destroy();
}

void railway_competition_user_info_popup::set_button_image(bool pressed) const
{
    m_goto_button.set_image_name(
        ui_utils::get_texture_name(pressed ? "railway_button_popup_1" : "railway_button_popup_0"));
}

} // namespace city::transport
