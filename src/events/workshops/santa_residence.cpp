/*
 * Gives Santa's residence its tap action, status picture and popup. The popup takes the active
 * order's deadline from the seasonal manager, starts a local countdown from it and remembers the
 * deadline used. A board notification leads to a comparison with that remembered value, and only a
 * changed deadline restarts or removes the countdown.
 */
#include "events/workshops/santa_residence.h"

#include "engine/model/game.h"
#include "engine/notifications.h"
#include "engine/platform/device.h"
#include "events/new_year_2019/board/ny_2019_room_board_orders.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

constexpr double section_gap = 3;
constexpr std::string_view board_info_script = "board_orders_info_dlg";

/// Seconds that the board's active order has left; 0 or below when none runs.
std::int64_t order_time_left(const new_year_2019_manager& manager)
{
    // A deadline of 0 means that no order runs, so it is kept out of the subtraction. A deadline
    // of 1000 gives 60 at server time 940 and -10 at 1010, so callers test for above 0.
    const std::int64_t expire = manager.get_room_board_orders().next_expire_time;
    return expire == 0 ? 0 : expire - game().get_server_time_sec();
}

} // namespace

vorn_action santa_residence_buildsite::get_default_action(vorn_action_params* /*params*/)
{
    return action_show_board_order_dlg;
}

std::string santa_residence_buildsite::get_status_image_path_impl(int /*subobject*/)
{
    return hdpi_texture_name("santa_residence_bubble_box");
}

std::string santa_residence_buildsite::get_metro_style_info_script()
{
    return std::string(board_info_script);
}

bool santa_residence_buildsite::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = santa_residence_bubble::name;
    return true;
}

void santa_residence_bubble::set_content()
{
    load_content(name);
    const game_object* residence = get_object();
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!residence || !manager)
        return;

    // An engaged stack also tells show_time_left that the popup has been filled.
    m_stack.emplace(view(), section_gap);
    m_stack->add(child("caption")).set_caption(residence->info().description);
    // The deadline is noted even when no time is left, so a later notification with the same
    // deadline changes nothing.
    m_deadline = manager->get_room_board_orders().next_expire_time;
    if (const std::int64_t left = order_time_left(*manager); left > 0) {
        m_countdown.start(left * ms_per_second);
        m_stack->insert(child("timer_widget"));
        child("timer").set_time(static_cast<double>(left));
    }
    // The button stands at the foot: a countdown shown or taken away later moves only what stands above it.
    child("open_button").set_action([this] { use_action(action_show_board_order_dlg, create_action_params()); });
}

void santa_residence_bubble::notify_callback(const notification& event)
{
    if (event.is(new_year_board_followed))
        show_time_left();
}

void santa_residence_bubble::show_time_left()
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    // An unchanged deadline returns early and leaves the running countdown alone.
    if (!m_stack || !manager || manager->get_room_board_orders().next_expire_time == m_deadline)
        return;
    m_deadline = manager->get_room_board_orders().next_expire_time;
    const widget section = child("timer_widget");
    const std::int64_t left = order_time_left(*manager);
    if (left <= 0) {
        // The visibility checks here and below keep the section from being removed or inserted
        // twice.
        if (section.visible())
            m_stack->remove(section);
        return;
    }
    if (!section.visible())
        m_stack->insert(section);
    m_countdown.start(left * ms_per_second);
    // on_timer hides the timer itself and not its section, so it must be shown again before a new
    // time is set.
    child("timer").show().set_time(static_cast<double>(left));
}

void santa_residence_bubble::on_timer(millis tick)
{
    if (!m_countdown.step(tick))
        return;
    const widget timer = child("timer");
    // Exactly 0 is still displayed; the timer goes only once the count has passed below it.
    if (m_countdown.left() < 0)
        timer.hide();
    else
        timer.set_time(m_countdown.seconds_left());
}

} // namespace city::new_year
