/*
 * Shows the player's train driving in and two place badges changing over. Opening checks the data
 * first and closes the dialog if any of it is lacking; only then does it fill both train
 * containers, start the badge animations and prepare the drive. The badges run on animators, while
 * the train and its counter are moved by on_timer until the finish is reached. Both wait for the
 * same starting pause, so their times belong together.
 */
#include "transport/railway_competition/railway_competition_rating_up_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/formats.h"
#include "engine/platform/networks.h"
#include "engine/platform/strings.h"
#include "engine/ui/animation.h"
#include "support/text.h"
#include "transport/railway_competition/railway_competition_utils.h"

namespace city::transport {
namespace {

constexpr double start_pause = 0.5;
constexpr double drive_time = 4;
constexpr double flip_time = 2;
constexpr double flip_pause = 1;

// The place has to be 1 to 3, since the index is not checked; place_widget tests it before
// calling.
std::string_view prize_place_icon(int place)
{
    constexpr std::array<std::string_view, 3> icons{
        "railway_icon_first_place", "railway_icon_second_place", "railway_icon_third_place"};
    return icons[static_cast<std::size_t>(place - 1)];
}

} // namespace

void railway_competition_rating_up_dlg::on_init_dialog()
{
    const competitions::competition_slot slot = competitions::competition_scripting().get_railway_competition_data();
    if (!slot) {
        conlog("[railway_competition_rating_up_dlg] error: cant get railway_competition_data!");
        return host().delay_destroy_dialog();
    }
    // The old rating is an optional that set_up_drive reads without asking again, so the dialog
    // must not get past here without it.
    if (!user_old_rating) {
        conlog("[railway_competition_rating_up_dlg] error: user_old_rating is nil!");
        return host().delay_destroy_dialog();
    }
    // The slot may have lost its own row by the time the queued window shows.
    const int player_position = slot->owner.rating_id;
    // The player just passed now stands directly below: at place 3, the other row is 4.
    const int friend_position = player_position + 1;
    const competitions::top_list_row* own = player_position >= 1 ? slot->row_at(player_position) : nullptr;
    // Looked up only when the own row exists, so the one test of other covers both rows.
    const competitions::top_list_row* other = own ? slot->row_at(friend_position) : nullptr;
    if (!other) {
        conlog("[railway_competition_rating_up_dlg] error: invalid friend pos");
        return host().delay_destroy_dialog();
    }

    load_content(name);
    host().set_theme_flags(theme_flag_close);
    m_number_width = race_device().number_width;
    m_min_points_for_reward = slot->min_points_for_reward;
    // A copy, because notify_callback needs the row long after this method and its slot are gone.
    // It also stays empty when the dialog gives up above.
    m_friend = *other;

    // In this key the first letter of "Competition" is Cyrillic.
    child("caption_label")
        .set_caption(replace_fields(tr("*CityMilitaryСompetitionWindowCaption", "You get {winner_pos} place "),
            {{"winner_pos", player_position}}));

    const widget user_container = find_child("user_train_container");
    const widget friend_container = find_child("friend_train_container");
    user_container.find_child("train").set_texture_name(
        ui_utils::get_texture_name(railway_competition_utils::get_train_type(own->uid)));
    friend_container.find_child("train").set_texture_name(
        ui_utils::get_texture_name(railway_competition_utils::get_train_type(other->uid)));
    railway_competition_utils::show_avatar(user_container.find_child("avatar_widget"), *own, true);
    railway_competition_utils::show_avatar(friend_container.find_child("avatar_widget"), *other, false);

    // The two badges swap: the player's goes from the friend's place to the new one, the friend's
    // the other way.
    flip_place(user_container, friend_position, player_position, own->rating);
    flip_place(friend_container, player_position, friend_position, other->rating);
    // Without the container there is no drive, and m_driving stays false, so on_timer does
    // nothing.
    if (user_container) {
        m_container = user_container;
        set_up_drive(*own);
    }
    show_counter(friend_container, other->rating);
}

void railway_competition_rating_up_dlg::on_timer(millis tick)
{
    if (!m_driving)
        return;
    // Stepped during the pause too, so that the pause does not count as one long step when the
    // train sets off.
    const double elapsed = m_step.advance(tick);
    m_drive_clock += elapsed;
    if (m_drive_clock <= start_pause)
        return;
    // Whole pixels, rounded up: at 75 pixels a second, 0.016 seconds give 1.2 and move the train
    // by 2. The drive may therefore end a little before its nominal time.
    const double pixels = std::ceil(elapsed * m_speed);
    m_x += pixels;
    // The counter advances by the time that the rounded pixels stand for, not by the elapsed time,
    // and so keeps pace with the train. The test avoids a division by a speed of zero.
    m_passengers = std::ceil(m_passengers + (m_speed > 0 ? pixels / m_speed : 1) * m_counter_speed);
    // Rounding up can overshoot, so both values are set to their exact ends.
    if (m_x >= m_finish_x || m_speed <= 0) {
        m_x = m_finish_x;
        m_passengers = m_final_passengers;
        m_driving = false;
    }
    m_container.set_position({m_x, m_container.rect().y});
    show_counter(m_container, static_cast<amount>(m_passengers));
}

void railway_competition_rating_up_dlg::notify_callback(const notification& event)
{
    // The user data may arrive after the dialog has opened; the avatar is then drawn again, but
    // only if this friend is now known.
    if (m_friend && event.is(events::query_users_complete) && framework().networks().get_user(m_friend->uid))
        railway_competition_utils::show_avatar(
            child("friend_train_container").find_child("avatar_widget"), *m_friend, false);
}

// Picks the badge for a place and also writes the place into it, so a call changes what is on the
// screen.
widget railway_competition_rating_up_dlg::place_widget(const widget& container, int place, amount rating) const
{
    // A place among the first three earns the icon only with enough points; otherwise it is shown
    // as a number.
    if (place >= 1 && place <= 3 && rating >= m_min_points_for_reward)
        return container.find_child("prize_places_icon")
            .set_image_name(ui_utils::get_texture_name(prize_place_icon(place)));
    container.find_child("place_label").set_caption(to_text(place));
    return container.find_child("place_item_bg");
}

void railway_competition_rating_up_dlg::flip_place(
    const widget& container, int old_place, int new_place, amount rating) const
{
    using namespace animation;
    const widget shown = place_widget(container, old_place, rating).show();
    const double half = flip_time / 2;
    // After 1.5 seconds the old badge fades for one second, then the new one appears over another
    // second.
    shown.add_animator(sequence({pause(flip_pause + start_pause), alpha(1, 0, half),
        event(guard([this, container, shown, new_place, rating, half] {
            // Filled in only now because two numbered places, such as 5 and 4, share one badge: an
            // earlier call would show the new number before the flip. For the same reason hide
            // comes before show, or the shared badge would end up hidden.
            const widget next = place_widget(container, new_place, rating);
            shown.hide();
            next.show().add_animator(alpha(0, 1, half));
        }))}));
}

void railway_competition_rating_up_dlg::set_up_drive(const competitions::top_list_row& own)
{
    // The layout's own position is the finish, so it has to be read before the container is moved
    // out to the left by its width.
    m_finish_x = m_container.rect().x;
    m_x = -m_container.rect().width;
    m_container.set_position({m_x, m_container.rect().y});
    m_speed = (m_finish_x - m_x) / drive_time;
    m_counter_speed = static_cast<double>(own.rating - *user_old_rating) / drive_time;
    m_passengers = static_cast<double>(*user_old_rating);
    m_final_passengers = static_cast<double>(own.rating);
    show_counter(m_container, *user_old_rating);
    m_driving = true;
}

void railway_competition_rating_up_dlg::show_counter(const widget& container, amount count) const
{
    const widget train = container.find_child("train");
    const widget counter = container.find_child("counter");
    const widget arrow = container.find_child("counter_arrow");
    const widget label = container.find_child("counter_label");
    const widget icon = container.find_child("counter_icon");
    // If any part is missing, the counter is left as it is.
    if (!train || !counter || !arrow || !label || !icon)
        return;
    label.set_caption(framework().formats().format_digit_grouping(count));
    const auto length = static_cast<double>(to_text(count).size());
    const double icon_width = icon.rect().width;
    // Room for one digit more than the count has, plus 0.45 of a digit for each full three:
    // 1234567 takes 7 + 1 + 0.9 = 8.9 digits, and the icon's width is added twice.
    const double width = (length + 1 + std::floor(length / 3) * 0.45) * m_number_width + 2 * icon_width;
    arrow.set_width(width).set_position({0, arrow.rect().y});
    counter.set_width(width);
    icon.set_position({0.65 * icon_width, icon.rect().y});
    // Aligns the label to the right end of the counter, which itself ends where the train begins.
    label.set_position({width - label.rect().width, label.rect().y});
    counter.set_position({train.rect().x - width, counter.rect().y});
}

} // namespace city::transport
