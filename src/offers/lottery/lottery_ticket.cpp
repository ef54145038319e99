/*
 * Starts the lottery ticket action, decides when its ticket window is queued, and runs that window
 * with its scratch surface. Changes of the game state go to the checker, which either sends the
 * start command or, for a running action, queues a ticket and records the time left in the
 * preferences. In the window, scratching by hand or by the stored strokes unlocks the shop button.
 * Three flags steer closing: whether the surface is cleaned, whether strokes still play, and
 * whether the shop opens on the way out.
 */
#include "offers/lottery/lottery_ticket.h"

#include "core/scriptable_commands.h"
#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/offers/drum_action.h"
#include "engine/offers/scratch_widget.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/ui/animation.h"
#include "engine/ui/message_checkers.h"

namespace city::offers {
namespace {

constexpr auto wire_name = "start_lottery_ticket_action";
constexpr std::string_view preference_group = "lottery_ticket";
constexpr std::string_view preference_key = "action_dlg_shown_time";
constexpr double show_again_after = 86400;
constexpr int points_per_pause = 20;

using stroke = std::pair<vector2, vector2>;

/// With its fraction, so that the day between two showings is measured to the millisecond.
double seconds_left(const lottery_ticket_manager& manager)
{
    return static_cast<double>(manager.remaining_time()) / ms_per_second;
}

constexpr std::array<stroke, 9> phone_strokes = {{
    {{24, 66}, {41, 88}},
    {{68, 88}, {34, 41}},
    {{42, 24}, {91, 88}},
    {{119, 88}, {72, 24}},
    {{99, 24}, {146, 88}},
    {{170, 88}, {122, 24}},
    {{146, 24}, {194, 88}},
    {{204, 75}, {174, 24}},
    {{194, 24}, {207, 51}},
}};

constexpr std::array<stroke, 9> tablet_strokes = {{
    {{35, 97}, {60, 130}},
    {{100, 130}, {50, 60}},
    {{65, 35}, {140, 130}},
    {{175, 130}, {105, 35}},
    {{145, 35}, {215, 130}},
    {{250, 130}, {180, 35}},
    {{215, 35}, {285, 130}},
    {{300, 110}, {255, 35}},
    {{285, 35}, {305, 75}},
}};

vorn_cmd_local_status start_lottery_ticket_action(const command_params&, local_state& state, delegate_obj_info&)
{
    lottery_ticket_manager* manager = find_lottery_ticket_manager();
    if (!manager)
        fail("lottery_ticket_manager is null");
    if (!manager->is_available_for_start())
        fail("lottery_ticket_action is not available for start");
    manager->start(state.get_processing_time_ms());
    return cmd_local_processed_need_send;
}

} // namespace

void start_lottery_ticket_action_init()
{
    city_scriptable_commands().add_command(wire_name, "", start_lottery_ticket_action);
}

vorn_scriptable_command create_start_lottery_ticket_action_cmd()
{
    return vorn_scriptable_command(wire_name, {}, 0);
}

// The checker.

void lottery_ticket_checker::change_game_state()
{
    lottery_ticket_manager* manager = find_lottery_ticket_manager();
    if (!manager)
        return;
    if (manager->is_available_for_start()) {
        // The state can change again before the answer comes, so m_is_starting keeps a second
        // start from being sent.
        if (!m_is_starting && !manager->already_started())
            start_lottery_ticket_action();
        set_action_shown(false);
        return;
    }
    if (!manager->is_available() || is_action_shown())
        return;
    // show_scratch is read before scratch_shown is called below, so the first ticket after a start
    // still opens unscratched.
    const window ticket = create_lottery_ticket_dlg(manager->show_scratch());
    if (const vorn_scriptable_checker* checker = framework().checkers().find_checker(lottery_ticket_checker_name))
        checker->add_dialog_to_message_queue(ticket);
    manager->scratch_shown();
    set_action_shown(true);
}

void lottery_ticket_checker::start_lottery_ticket_action()
{
    m_is_starting = true;
    schedule(create_start_lottery_ticket_action_cmd(), guard([this] {
        conlog("[lottery_ticket_checker] start_lottery_ticket_action complete");
        m_is_starting = false;
    }),
        guard([this] {
            conlog("[lottery_ticket_checker] start_lottery_ticket_action error");
            m_is_starting = false;
        }));
}

// Sets the flag and the stored value together, as is_action_shown needs both. A manager must
// exist: change_game_state has already returned when there is none.
void lottery_ticket_checker::set_action_shown(bool shown) const
{
    lottery_ticket_manager* manager = find_lottery_ticket_manager();
    manager->action_dlg_shown = shown;
    framework().preferences().set_string(
        preference_group, preference_key, shown ? to_text(seconds_left(*manager)) : "0");
}

// Compares times left, which shrink: shown with 200000 seconds left, the ticket counts as shown
// down to 113600, where the difference is exactly 86400, and may be queued again below that.
// Without the flag in the manager the stored value is not read at all.
bool lottery_ticket_checker::is_action_shown() const
{
    const lottery_ticket_manager* manager = find_lottery_ticket_manager();
    if (!manager->action_dlg_shown)
        return false;
    const double stored =
        to_number(framework().preferences().get_string(preference_group, preference_key, "0")).value_or(0);
    return stored != 0 && stored - seconds_left(*manager) <= show_again_after;
}

// The strokes.

std::vector<vector2> scratch_line_points(vector2 from, vector2 to)
{
    // Walks the longer side one unit at a time and lets the error term decide when the shorter
    // side steps. For {24, 66} to {41, 88} the sides are 17 and 22, so the axes are swapped; error
    // starts at 11, and the points run {24, 66}, {25, 67}, {26, 68}, {26, 69} and on to {41, 88},
    // 23 in all.
    double x1 = from.x;
    double y1 = from.y;
    double x2 = to.x;
    double y2 = to.y;
    double cx = std::abs(x2 - x1);
    double cy = std::abs(y2 - y1);
    const bool is_steep = cy > cx;
    if (is_steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
        std::swap(cx, cy);
    }
    double error = cx / 2;
    const double y_step = y2 >= y1 ? 1 : -1;
    const double x_step = x2 >= x1 ? 1 : -1;
    double y = y1;
    std::vector<vector2> points;
    // The comparison turns with the direction and includes the end, so equal ends give one point.
    for (double x = x1; x_step > 0 ? x <= x2 : x >= x2; x += x_step) {
        points.push_back(is_steep ? vector2{y, x} : vector2{x, y});
        error -= cy;
        if (error < 0) {
            y += y_step;
            error += cx;
        }
    }
    return points;
}

std::span<const std::pair<vector2, vector2>> scratch_strokes(bool is_tablet)
{
    if (is_tablet)
        return tablet_strokes;
    return phone_strokes;
}

// The window.

void lottery_ticket_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    m_is_animating = false;
    m_is_cleaned = false;
    m_open_shop_at_close = true;
    m_timer.reset();
    load_content("lottery_ticket_dlg");

    child("shop_button").set_action([this] { show_ruby_dlg(); }).set_active(false);
    const bool is_tablet = framework().device().is_tablet;
    scratch_widget(child("scratch_widget"))
        .set_image(is_tablet ? "lottery_ticket_up_ipad" : "lottery_ticket_up", "lottery_scratch_eraser_nohdpi",
            is_tablet ? 50 : 34)
        .set_cleaned_callabck([this] {
            m_is_cleaned = true;
            child("shop_button").set_active(true);
        })
        .set_clean_area(0.15, 0.17, 0.67, 0.7);

    const lottery_ticket_manager* manager = find_lottery_ticket_manager();
    // Rounds the fraction to a whole percentage: 0.125 becomes 12.5, then 13. Without a manager
    // the value is 0.
    const auto value = static_cast<std::int64_t>(std::floor((manager ? manager->bonus : 0) * 100 + 0.5));
    const widget bonus = find_child("bonus_label");
    const widget glow = find_child("bonus_label_glow");
    if (bonus && glow) {
        const std::string text = replace_fields(tr("*LotteryTicketBonus", "Bonus {value}%"), {{"value", value}});
        bonus.set_caption(text);
        glow.set_caption(text);
    }

    const widget ticket = child("ticket_image");
    const rectangle rect = ticket.rect();
    ticket.set_anchor({rect.width / 2, rect.height / 2}).set_rotation(2.2);

    // A ticket that opens scratched gets its strokes without pauses; the callback then undoes the
    // lock that scratch sets and lets touches through.
    if (!show_scratch)
        scratch(false, [this] { scratch_widget(child("scratch_widget")).set_lock_ui(false).set_pass_touch(true); });
    update_timer();
}

// An uncleaned ticket refuses to close and plays the strokes, after which show_ruby_dlg closes it.
// A further attempt meanwhile finds it cleaned but still animating and is refused too.
bool lottery_ticket_dlg::on_end_dialog()
{
    if (!m_is_cleaned) {
        scratch(true, [this] { show_ruby_dlg(); });
        return false;
    }
    if (m_is_animating)
        return false;
    if (m_open_shop_at_close)
        show_ruby_buy_dlg();
    return true;
}

void lottery_ticket_dlg::on_timer(millis tick)
{
    if (!m_timer.is_due(tick))
        return;
    update_timer();
}

void lottery_ticket_dlg::update_timer()
{
    const lottery_ticket_manager* manager = find_lottery_ticket_manager();
    const double left = manager ? seconds_left(*manager) : 0;
    child("date_time").set_time(left);
    if (left > 0)
        return;
    // Time has run out: the ticket counts as cleaned and skips the shop, so on_end_dialog lets it
    // go. While strokes play, the close waits for a later timer pass.
    m_is_cleaned = true;
    m_open_shop_at_close = false;
    if (!m_is_animating)
        close();
}

void lottery_ticket_dlg::show_ruby_dlg()
{
    // Both flags are set before close, so on_end_dialog neither starts the strokes nor opens the
    // shop a second time.
    m_open_shop_at_close = false;
    m_is_cleaned = true;
    show_ruby_buy_dlg();
    close();
}

void lottery_ticket_dlg::scratch(bool animated, callback then)
{
    m_is_animating = true;
    child("shop_button").set_active(true);
    const scratch_widget widget(child("scratch_widget"));
    widget.set_lock_ui(true);

    animator strokes = animation::sequence();
    for (const auto& [from, to] : scratch_strokes(framework().device().is_tablet)) {
        int count = 0;
        for (const vector2 point : scratch_line_points(from, to)) {
            strokes.add(animation::event(guard([widget, point] { widget.add_scratch_pos(point); })));
            if (animated && ++count % points_per_pause == 0)
                strokes.add(animation::pause(0));
        }
    }
    if (animated)
        strokes.add(animation::pause(0.5));
    strokes.add(animation::event(guard([this, then] {
        // Cleared before the callback, because show_ruby_dlg closes the window and on_end_dialog
        // refuses while this is set.
        m_is_animating = false;
        call_if_set(then);
    })));
    widget.add_animator(std::move(strokes));
    m_is_cleaned = true;
}

} // namespace city::offers
