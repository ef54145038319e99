/*
 * Plays the overtaking of one rival in the contest's top as a chain of timed steps. Opening checks
 * the old rating and the contest data, the next step fills both cards with the places as they were
 * before, and run_points arms the count. The timer then moves the player's points from the old
 * rating to the present one and, at the end, starts the flight in which the cards swap positions
 * and numbers. Ratings ids serve as places counted from 1, so the rival is the row right after the
 * player's.
 */
#include "competitions/contest/factories_competition_rating_up_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/contest/contest_utils.h"
#include "competitions/top/top_avatars.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/animation.h"
#include "support/text.h"

namespace city::competitions::contest {
namespace {

constexpr std::string_view prefix = "[factories_competition_rating_up_dlg::";
// In milliseconds; it matches the pause of 0.5 s that opens the pulse, so that the pulse and the
// count start at about the same time.
constexpr millis count_delay = 500;
constexpr double pulse_step = 0.25;
constexpr double pulse_scale = 1.2;
constexpr double fly_scale = 64.0 / 396.0;

} // namespace

// Gives null without contest data. The rows are read again on each call instead of being kept as
// pointers.
const top_list_row* factories_competition_rating_up_dlg::row(int position) const
{
    return m_competition_data ? m_competition_data->row_at(position) : nullptr;
}

void factories_competition_rating_up_dlg::on_init_dialog()
{
    if (auto* competitions = framework().find_component<competition_scripting_manager>())
        m_competition_data = competitions->get_factories_competition_data();
    if (!user_old_rating) {
        errlog("{}on_init_dialog] error: user_old_rating is nil", prefix);
        return close();
    }
    // A rating_id of -1 is taken as no place in the top, which leaves nothing to celebrate.
    if (!m_competition_data || !m_competition_data->top || m_competition_data->owner.rating_id == -1) {
        errlog("{}on_init_dialog] error: wrong competition_data", prefix);
        return close();
    }
    host().set_theme_flags(theme_flag_close);
    load_content(contest_rating_up_dlg_name);
}

void factories_competition_rating_up_dlg::on_post_init_dialog()
{
    if (!host() || !m_competition_data)
        return;
    // With a rating_id of 4 the player now holds place 4 and the rival is looked for in row 5.
    // Without a row there, nobody can be shown as overtaken and the window is dropped.
    m_user_raiting_id = m_competition_data->owner.rating_id;
    m_friend_raiting_id = m_user_raiting_id + 1;
    const top_list_row* user = row(m_user_raiting_id);
    const top_list_row* rival = row(m_friend_raiting_id);
    if (m_user_raiting_id < 1 || !user || !rival) {
        errlog("{}on_post_init_dialog] invalid friend raiting_id", prefix);
        return host().delay_destroy_dialog();
    }
    m_user_card = find_child("user_lumo_bevel");
    m_friend_card = find_child("friend_lumo_bevel");
    if (!m_user_card || !m_friend_card) {
        errlog("{}on_post_init_dialog] invalid dialog structure", prefix);
        return host().delay_destroy_dialog();
    }
    // The places go in swapped, as they stood before the overtaking: for a rating_id of 4 the
    // player's card shows 5 and the rival's 4. The end of the flight calls show_places with the
    // order turned round.
    show_places(m_friend_raiting_id, m_user_raiting_id);

    if (const widget avatar = m_user_card.find_child("avatar_vorn_textured_image")) {
        top_avatars::show_own(avatar, *user);
        top_avatars::show_rival(m_friend_card.find_child("avatar_vorn_textured_image"), *rival);
    }
    const std::string points_icon = get_competition_icon("competition_top_points_icon");
    if (!points_icon.empty())
        for (const widget& card : {m_user_card, m_friend_card})
            ui_utils::set_picture(card.find_child("competition_points_icon"), points_icon);

    find_child("caption_label")
        .set_caption(replace_fields(tr("*CityMilitary\u0421ompetitionWindowCaption", "You get {winner_pos} place "),
            {{"winner_pos", m_user_raiting_id}}));
    const auto show_name = [](const widget& card, const top_list_row& shown) {
        const bool is_unknown = shown.f_name.empty() && shown.l_name.empty();
        card.find_child("name_lumo_label")
            .set_caption(is_unknown ? tr("*CityUnknownProfile", "Player") : shown.f_name + "\n" + shown.l_name);
    };
    show_name(m_user_card, *user);
    show_name(m_friend_card, *rival);
    run_points();
}

void factories_competition_rating_up_dlg::show_places(int user_place, int friend_place)
{
    m_user_card.find_child("level_lumo_label").set_caption(to_text(user_place));
    m_friend_card.find_child("level_lumo_label").set_caption(to_text(friend_place));
}

void factories_competition_rating_up_dlg::show_level_images(bool visible)
{
    m_user_card.find_child("level_lumo_image").set_visible(visible);
    m_friend_card.find_child("level_lumo_image").set_visible(visible);
}

// Relies on the checks made during opening for both rows, both cards and the old rating, so it has
// to come after them. The rival's points are final at once, while the player's start from the old
// rating.
void factories_competition_rating_up_dlg::run_points()
{
    m_prev_points = static_cast<double>(*user_old_rating);
    m_new_points = static_cast<double>(row(m_user_raiting_id)->rating);
    m_friend_card.find_child("points_lumo_label").set_caption(to_text(row(m_friend_raiting_id)->rating));
    m_user_card.find_child("points_lumo_label").set_caption(to_text(*user_old_rating));
    m_start_tick = 0;
    pulse_points_background();
}

void factories_competition_rating_up_dlg::pulse_points_background()
{
    const widget background = m_user_card.find_child("clock_icon_bg_new_lumo_bevel");
    if (!background)
        return;
    using namespace animation;
    const rectangle rect = background.rect();
    // Half of the growth is taken back as a shift, so the background swells about its centre: a
    // width of 100 grows to 120 and shifts by -10.
    const vector2 shift{-(pulse_scale * rect.width - rect.width) / 2, -(pulse_scale * rect.height - rect.height) / 2};
    std::vector<animator> steps{pause(0.5), alpha(1, 0.4, pulse_step / 3)};
    // A changing time of 500 ms gives 500 / 1000 / 0.25 = 2 pulses, each a swelling and a
    // shrinking of 0.25 s. Opacity drops to 0.4 before the first and returns to 1 after the last,
    // so the steps join without a jump.
    const auto pulses = static_cast<int>(static_cast<double>(m_changing_time) / 1000 / pulse_step);
    for (int pulse = 0; pulse < pulses; ++pulse) {
        steps.push_back(group(
            {scale(1, pulse_scale, pulse_step), translate({0, 0}, shift, pulse_step), alpha(0.4, 1, pulse_step)}));
        steps.push_back(group(
            {scale(pulse_scale, 1, pulse_step), translate(shift, {0, 0}, pulse_step), alpha(1, 0.4, pulse_step)}));
    }
    steps.push_back(alpha(0.4, 1, pulse_step / 3));
    background.add_animator(sequence(std::move(steps)));
}

void factories_competition_rating_up_dlg::on_timer(millis tick)
{
    // Points of -1 mean that run_points has not been reached yet, so earlier ticks are ignored.
    if (!host() || m_start_tick == -1 || m_prev_points == -1 || m_new_points == -1)
        return;
    // The first tick sets the clock. At tick 10000 the count is set to run from 10500 to 11000; at
    // 10750 progress is 0.5, and points going from 100 to 161 show as 130.
    if (m_start_tick == 0)
        m_start_tick = tick + count_delay;
    const millis end = m_start_tick + m_changing_time;
    const widget points = m_user_card.find_child("points_lumo_label");
    // The final value is written outright, since the last tick before the end may have stopped
    // short of it. The -1 then keeps later ticks from starting the flight again.
    if (tick >= end) {
        points.set_caption(to_text(to_whole(std::floor(m_new_points))));
        start_fly_animation();
        m_start_tick = -1;
        return;
    }
    if (tick >= m_start_tick) {
        const double progress = static_cast<double>(tick - m_start_tick) / static_cast<double>(end - m_start_tick);
        points.set_caption(to_text(to_whole(std::floor(m_prev_points + progress * (m_new_points - m_prev_points)))));
    }
}

void factories_competition_rating_up_dlg::start_fly_animation()
{
    const widget back_light = m_user_card.find_child("back_light");
    if (!back_light)
        return;
    back_light.show();
    using namespace animation;
    const rectangle other = m_friend_card.rect();
    const double user_y = m_user_card.rect().y;
    const double s = fly_scale;
    // The x offset centres the shrunk card on the rival's width. Points a and b differ in y alone,
    // by three shrunk heights: for a height of 396 that is 3 * 64 = 192.
    const vector2 a{(other.width - other.width * s) / 2, 2 * other.y - 4 * other.height * s};
    const vector2 b{(other.width - other.width * s) / 2, 2 * other.y - other.height * s};
    // The player's card takes 0.2 + 0.2 + 0.1 + 0.3 = 0.8 s and ends at full size on the rival's
    // y. Offsets are relative to the card's own position, hence the difference of the two y
    // values.
    m_user_card.add_animator(sequence({pause(0.2),
        group({event(guard([this] { show_level_images(false); })), scale(1, s, 0.2), translate({0, 0}, a, 0.2)}),
        translate(a, b, 0.1), group({scale(s, 1, 0.3), translate(b, {0, other.y - user_y}, 0.3)})}));

    const widget blick = m_user_card.find_child("place_blick_lumo_image");
    // The rival's card waits 0.44 s, until the player's has shrunk, and moves until 0.83 s, just
    // after the other has landed. The level images return at 1.03 s and the new places are written
    // at 1.28 s.
    m_friend_card.add_animator(sequence(
        {pause(0.2 + 2.4 * 0.1), translate({0, 0}, {0, user_y - other.y}, 3.9 * 0.1), pause(0.2), event([blick] {
             const rectangle rect = blick.rect();
             blick.add_animator(translate({0, 0}, {2 * rect.width, -2 * rect.height}, 0.7));
         }),
            event(guard([this] {
                // The old numbers are cleared before the images return, or they would show for
                // another 0.25 s over cards that have already swapped.
                m_user_card.find_child("level_lumo_label").set_caption("");
                m_friend_card.find_child("level_lumo_label").set_caption("");
                show_level_images(true);
            })),
            pause(0.25), event(guard([this] { show_places(m_user_raiting_id, m_friend_raiting_id); }))}));
}

void factories_competition_rating_up_dlg::notify_callback(const notification& event)
{
    // The notification may come before the cards are found, hence the test of m_friend_card. Just
    // the rival's avatar is refreshed.
    if (!event.is(events::query_users_complete) || !host() || !m_friend_card)
        return;
    if (const top_list_row* rival = row(m_friend_raiting_id))
        top_avatars::refresh(m_friend_card.find_child("avatar_vorn_textured_image"), rival->uid);
}

} // namespace city::competitions::contest
