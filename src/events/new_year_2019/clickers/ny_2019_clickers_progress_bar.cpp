/*
 * Shows how one more point moves the player along the current step of the reward ladder, then
 * fades out and closes. Opening the dialog measures the full bar and calls compute_progress, which
 * sets the start, end and length of the step; on_timer then grows the bar between them and reveals
 * the reward if the step is completed. A touch restarts the run with fresh points or, when a
 * reward is due, shows it at once. Once closing has begun, touches are ignored.
 */
#include "events/new_year_2019/clickers/ny_2019_clickers_progress_bar.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/ui/animation.h"
#include "events/new_year_2019/clickers/ny_2019_rewards_manager.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

constexpr double flash_alpha = 0.6;
constexpr double flash_in_time = 0.05;
constexpr double tablet_top = 130;
constexpr double phone_top = 55;

} // namespace

dialog_init_arg ny_2019_clickers_progress_bar::get_dialog_init_arg()
{
    return {.has_animation = false, .need_activate_diactivate_animation = false};
}

void ny_2019_clickers_progress_bar::on_init_dialog()
{
    load_content(clickers_progress_bar_name);
    host().set_tag(clickers_progress_bar_tag);
    // Measured before compute_progress, which scales both bars by this width.
    m_full_width = child("progress_bar_full_rect").rect().width;
    // On false the dialog has already been told to close, so the flash is not set up.
    if (!compute_progress())
        return;
    // The flash fades over the same span as the bar's growth, converted from milliseconds to
    // seconds.
    const double flash_out_time = double(progress_animation_time) / ms_per_second;
    child("fade_progress_bar_body")
        .set_alpha(0)
        .add_animator(animation::sequence(
            {animation::alpha(0, flash_alpha, flash_in_time), animation::alpha(flash_alpha, 0, flash_out_time)}));
}

void ny_2019_clickers_progress_bar::on_post_init_dialog()
{
    const rectangle rect = host().rect();
    // Only the height changes with the device; the horizontal position is kept.
    host().set_position({rect.x, framework().device().is_tablet ? tablet_top : phone_top});
}

bool ny_2019_clickers_progress_bar::compute_progress()
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager) {
        errlog("[new_year_2019] [ny_2019_clickers_progress_bar] [show_action] error: new_year_2019_manager is nil");
        close();
        return false;
    }
    ny_2019_rewards_manager& rewards = rewards_manager();
    rewards.init(manager->get_new_year_room_id());
    const int pos = rewards.get_user_reward_pos();
    // Counts one point beyond the stored total, the one whose gain is being animated.
    const double points = rewards.get_user_points() + 1;
    const competitions::rank_ladder& ladder = *rewards.get_reward_vector();
    // The empty check must come first because back() needs an element. A total beyond the last
    // rank, or a position past the end, has no next reward to show.
    if (ladder.empty() || points > ladder.back().achieve_points_value || pos >= std::ssize(ladder)) {
        close();
        return false;
    }
    // The bar covers one step only. With ranks at 10 and 25, position 1 and 17 stored points,
    // points is 18 and reached is 10, so the bar grows from 7 to 8 out of 15 while the label shows
    // 18 and 25.
    const double reached = pos > 0 ? ladder[static_cast<std::size_t>(pos - 1)].achieve_points_value : 0;
    const competitions::ladder_rank& next = ladder[static_cast<std::size_t>(pos)];
    m_before_num_click = points - 1 - reached;
    m_after_num_click = points - reached;
    m_maximal_num_click = next.achieve_points_value - reached;
    // True when the added point lands exactly on the next rank, as 25 does in a step from 10 to
    // 25.
    if (m_after_num_click == m_maximal_num_click) {
        m_need_show_reward = true;
        child("reward_image").set_image_name(next.image_name);
        child("reward_label_count").set_caption(fmt::format("x{}", next.min_quantity));
    }
    child("reward_bubble").hide();
    // A rate despite its name: points gained per millisecond, which on_timer multiplies by the
    // elapsed time.
    m_anim_duration = (m_after_num_click - m_before_num_click) / double(progress_animation_time);
    set_fill(m_before_num_click);
    child("fade_progress_bar_body").set_width(m_full_width * m_after_num_click / m_maximal_num_click);
    child("progress_label").set_caption(fmt::format("{} / {}", to_text(points), to_text(next.achieve_points_value)));
    return true;
}

// A step of zero length gives an empty bar instead of a division by zero.
void ny_2019_clickers_progress_bar::set_fill(double points) const
{
    child("progress_bar_body").set_width(m_maximal_num_click > 0 ? m_full_width * points / m_maximal_num_click : 0);
}

void ny_2019_clickers_progress_bar::show_reward() const
{
    child("rank_progress_finish").set_image_name(ui_utils::get_device_texture_name("rank_progress_icon_1"));
    child("reward_bubble").show();
}

void ny_2019_clickers_progress_bar::on_timer(millis tick)
{
    // The first tick after opening or after a touch becomes time zero, so elapsed starts at 0
    // whatever the clock reads.
    if (!m_start_anim_time)
        m_start_anim_time = tick;
    const millis elapsed = tick - *m_start_anim_time;
    if (elapsed < progress_animation_time) {
        set_fill(m_before_num_click + m_anim_duration * double(elapsed));
    } else {
        set_fill(m_after_num_click);
        if (m_need_show_reward)
            show_reward();
    }
    // The flag lets closing start only once, though ticks may go on during the fade.
    if (elapsed > show_window_time && !m_need_to_destroy_dialog)
        start_closing();
}

void ny_2019_clickers_progress_bar::start_closing()
{
    // Cleared so that further ticks do not bring up the reward again while the dialog fades.
    m_need_show_reward = false;
    m_need_to_destroy_dialog = true;
    child("fade_progress_bar_body").set_alpha(0);
    host().add_animator(animation::sequence(
        {animation::alpha(1, 0, fade_animation_time), animation::event(guard([this] { close(); }))}));
}

void ny_2019_clickers_progress_bar::on_touch_me()
{
    if (m_need_to_destroy_dialog)
        return;
    // The step is already complete, so the touch skips the rest of the growth and computes nothing
    // anew.
    if (m_need_show_reward)
        return show_reward();
    m_start_anim_time.reset();
    compute_progress();
}

} // namespace city::new_year
