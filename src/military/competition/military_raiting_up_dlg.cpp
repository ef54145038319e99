/*
 * Celebrates the player's rise by one place over a rival. Opening finds both rows in the
 * competition data and fills two plates with the places as they stood before. on_timer then runs
 * the player's points from the old rating to the new one, and when they arrive it starts the
 * flight in which the plates swap positions and receive their new places. The dialog closes at
 * once if the data for this is incomplete.
 */
#include "military/competition/military_raiting_up_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/top/top_avatars.h"
#include "core/string_extensions.h"
#include "engine/events.h"
#include "engine/platform/strings.h"
#include "engine/ui/animation.h"

namespace city::military {
namespace {

using competitions::top_list_row;
using namespace animation;

constexpr std::string_view avatar_tag = "avatar_vorn_textured_image";

// These two are in milliseconds, as on_timer counts; the animation times below are in seconds.
constexpr millis count_delay = 500;
constexpr millis g_changing_time = 500;

constexpr double pulse_step = 0.25;
constexpr double pulse_scale = 1.2;
constexpr double pulse_dim_alpha = 0.4;

constexpr double flying_scale = 64.0 / 396;
constexpr double fly_delay = 0.2;
constexpr double shrink_time = 0.2;
constexpr double rise_time = 0.1;
constexpr double landing_time = 0.3;
constexpr double descent_delay = 0.44;
constexpr double descent_time = 0.39;
constexpr double glint_delay = 0.2;
constexpr double glint_time = 0.7;
constexpr double new_places_delay = 0.25;

std::string two_line_name(const top_list_row& row)
{
    if (row.f_name.empty() && row.l_name.empty())
        return tr("*CityUnknownProfile", "Player");
    return row.f_name + "\n" + row.l_name;
}

/// Throbs for as long as the points run.
void start_pulse(const widget& background)
{
    // Half of the growth, taken backwards, so that the scaled picture stays centred: a width of
    // 100 grows to 120 and shifts by -10.
    const vector2 keep_centered = size_of(background.rect()) * (1 - pulse_scale) / 2;
    animator pulse = sequence({pause(to_seconds(count_delay)), alpha(1, pulse_dim_alpha, pulse_step / 3)});
    for (int cycle = 0; cycle < to_seconds(g_changing_time) / pulse_step; ++cycle) {
        pulse.add(group({scale(1, pulse_scale, pulse_step), translate({}, keep_centered, pulse_step),
            alpha(pulse_dim_alpha, 1, pulse_step)}));
        pulse.add(group({scale(pulse_scale, 1, pulse_step), translate(keep_centered, {}, pulse_step),
            alpha(1, pulse_dim_alpha, pulse_step)}));
    }
    background.add_animator(pulse.add(alpha(pulse_dim_alpha, 1, pulse_step / 3)));
}

void slide_glint(const widget& glint)
{
    glint.add_animator(translate({}, size_of(glint.rect()) * vector2(2, -2), glint_time));
}

} // namespace

void military_raiting_up_dlg::on_init_dialog()
{
    load_content("military_raiting_up_dlg");
    host().set_theme_flags(theme_flag_close);
}

void military_raiting_up_dlg::on_post_init_dialog()
{
    const auto slot = competitions::competition_scripting().get_military_competition_data();
    m_place = slot ? slot->owner.rating_id : 0;
    const top_list_row* own = slot ? slot->row_at(m_place) : nullptr;
    // The overtaken player stands directly below the new place: with the player now at 4, this is
    // the row at 5.
    const top_list_row* other = own ? slot->row_at(m_place + 1) : nullptr;
    m_own_plate = child("user_lumo_bevel");
    m_other_plate = child("friend_lumo_bevel");
    if (!other || !m_own_plate || !m_other_plate || !old_military_competition_rating)
        return host().delay_destroy_dialog();

    // The places start out as they were before the rise. A player now at 4 sees 5 on the own plate
    // and 4 on the other until the flight is over.
    set_levels_to_dlg(to_text(m_place + 1), to_text(m_place));
    // Kept so that notify_callback can refresh the rival's avatar when user data arrives; while it
    // is empty, such events are ignored.
    m_other_uid = other->uid;
    competitions::top_avatars::show_own(m_own_plate.child(avatar_tag), *own);
    // The overtaken player's plate waits with the phone's picture, on tablets too.
    competitions::top_avatars::show_rival(m_other_plate.child(avatar_tag), *other, "default_avatar");
    fill_plate(m_own_plate, *own);
    fill_plate(m_other_plate, *other);
    // In this key the first letter of "Competition" is Cyrillic.
    const std::string caption = tr("*CityMilitaryСompetitionWindowCaption", "You get {winner_pos} place ");
    child("caption_label").set_caption(replace_field(caption, "winner_pos", m_place));
    run_points(own->rating);
}

void military_raiting_up_dlg::fill_plate(const widget& plate, const top_list_row& row)
{
    plate.child("level_icon_vorn_textured_image").set_texture_name(m_chevrons.get_chevron_image(row.military_points));
    plate.child("name_lumo_label").set_caption(two_line_name(row));
    plate.child("points_lumo_label").set_caption(to_text(row.rating));
}

void military_raiting_up_dlg::notify_callback(const notification& event)
{
    if (event.is(events::query_users_complete) && !m_other_uid.empty())
        competitions::top_avatars::refresh(m_other_plate.child(avatar_tag), m_other_uid);
}

void military_raiting_up_dlg::set_levels_to_dlg(std::string_view own_place, std::string_view other_place) const
{
    m_own_plate.child("level_lumo_label").set_caption(own_place);
    m_other_plate.child("level_lumo_label").set_caption(other_place);
}

void military_raiting_up_dlg::show_levels_in_dlg(bool shown) const
{
    for (const widget& plate : {m_own_plate, m_other_plate})
        plate.child("level_lumo_image").set_visible(shown);
}

void military_raiting_up_dlg::show_own_points(amount points) const
{
    m_own_plate.child("points_lumo_label").set_caption(to_text(points));
}

void military_raiting_up_dlg::run_points(amount new_points)
{
    // Setting this value is what starts the count, as on_timer does nothing while it is empty.
    m_new_points = new_points;
    show_own_points(*old_military_competition_rating);
    start_pulse(m_own_plate.find_child("clock_icon_bg_new_lumo_bevel"));
}

void military_raiting_up_dlg::on_timer(millis tick)
{
    if (!m_new_points)
        return;
    // The start lies 500 ms after the first tick, so elapsed is negative at first and the old
    // points stay on show.
    if (!m_start_tick)
        m_start_tick = tick + count_delay;

    const millis elapsed = tick - *m_start_tick;
    if (elapsed >= g_changing_time) {
        // Emptying m_new_points ends the run, so the flight is started only once. The exact new
        // value is shown here, whatever the last counted step was.
        show_own_points(*std::exchange(m_new_points, std::nullopt));
        start_fly_animation();
    } else if (elapsed >= 0) {
        const auto gained = static_cast<double>(*m_new_points - *old_military_competition_rating);
        // From 1000 to 1300 points, 250 ms into the run give 300 * 250 / 500 = 150, so the label
        // shows 1150.
        const double counted = std::floor(gained * static_cast<double>(elapsed) / g_changing_time);
        show_own_points(*old_military_competition_rating + static_cast<amount>(counted));
    }
}

void military_raiting_up_dlg::start_fly_animation() const
{
    // Without the back light on the own plate there is no flight, and the plates keep the places
    // they show.
    if (!m_own_plate.find_child("back_light").show())
        return;
    m_own_plate.add_animator(own_plate_flight());
    m_other_plate.add_animator(other_plate_descent());
}

// The own plate shrinks, moves on a little while small, and grows back to full size as it lands on
// the rival's position. The place icons of both plates are hidden as it sets off, and
// other_plate_descent shows them again.
animator military_raiting_up_dlg::own_plate_flight() const
{
    const rectangle other = m_other_plate.rect();
    const vector2 small = size_of(other) * flying_scale;
    // Offsets are relative to where the plate starts. A width of 396 shrinks to 64, and an x of
    // (396 - 64) / 2 = 166 keeps the small plate in the middle.
    const vector2 shrunk{(other.width - small.x) / 2, 2 * other.y - 4 * small.y};
    // Three small heights further along y than the previous point: with other.y at 200 and small.y
    // at 20, y goes from 320 to 380.
    const vector2 peak{shrunk.x, 2 * other.y - small.y};
    const vector2 landed{0, other.y - m_own_plate.rect().y};
    return sequence({
        pause(fly_delay),
        group({event(guard([this] { show_levels_in_dlg(false); })), scale(1, flying_scale, shrink_time),
            translate({}, shrunk, shrink_time)}),
        translate(shrunk, peak, rise_time),
        group({scale(flying_scale, 1, landing_time), translate(peak, landed, landing_time)}),
    });
}

// Moves the rival's plate to where the own plate started, timed against own_plate_flight. That
// flight ends after 0.2 + 0.2 + 0.1 + 0.3 = 0.8 seconds, and this move after 0.44 + 0.39 = 0.83.
// The glint follows at 1.03 and the new places at 1.28, so changing one delay means checking the
// other sequence.
animator military_raiting_up_dlg::other_plate_descent() const
{
    return sequence({
        pause(descent_delay),
        translate({}, {0, m_own_plate.rect().y - m_other_plate.rect().y}, descent_time),
        pause(glint_delay),
        event(guard([this] { slide_glint(m_own_plate.find_child("place_blick_lumo_image")); })),
        event(guard([this] {
            // The captions are cleared before the icons return, so the old places do not reappear
            // on the swapped plates during the pause before the new ones.
            set_levels_to_dlg("", "");
            show_levels_in_dlg(true);
        })),
        pause(new_places_delay),
        event(guard([this] { set_levels_to_dlg(to_text(m_place), to_text(m_place + 1)); })),
    });
}

} // namespace city::military
