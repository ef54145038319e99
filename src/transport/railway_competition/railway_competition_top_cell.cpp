/*
 * Draws one player's row of the race and keeps train, counters, pillars and background in step
 * with the table's horizontal scroll. set_data has to come before set_content, which already shows
 * the count from it. After that each tick advances an animated train, and the row is laid out
 * again when the view or the train has moved. Positions are kept in the content's pixels and
 * become screen positions by subtracting the scroll. A row with final standings is laid out once
 * and skips the ticks.
 */
#include "transport/railway_competition/railway_competition_top_cell.h"

#include "competitions/competition_utils.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/formats.h"
#include "engine/ui/animation.h"
#include "engine/ui/windows.h"
#include "support/text.h"
#include "transport/railway_competition/railway_competition_user_info_popup.h"
#include "transport/railway_competition/railway_competition_utils.h"

namespace city::transport {
namespace {

// The strip starts one tile left of the row, so the tiles cover a view of up to five tile widths
// at any shift.
constexpr int background_tiles = 6;
constexpr double right_border_margin = 10;
constexpr double fade_time = 0.5;

std::string tablet_texture(std::string_view name)
{
    return ui_utils::get_texture_name(name);
}

std::string_view prize_place_icon(int place)
{
    constexpr std::array<std::string_view, 3> icons{
        "railway_icon_first_place", "railway_icon_second_place", "railway_icon_third_place"};
    // Not checked against the array; is_prize_place has to hold first.
    return icons[static_cast<std::size_t>(place - 1)];
}

bool is_prize_place(int place)
{
    return place >= 1 && place <= 3;
}

/// The width that a count takes in the counters' font, from the count of its characters.
double text_width(std::string_view decimal, double number_width)
{
    // For 12345 this makes 5 + 1 + 0.45 = 6.45 digit widths.
    const auto length = static_cast<double>(decimal.size());
    return (length + 1 + std::floor(length / 3) * 0.45) * number_width;
}

void fade(const widget& counter, double from, double to, double seconds)
{
    // Shown first, because the counter that fades in may have been hidden.
    counter.show().add_animator(animation::alpha(from, to, seconds));
}

} // namespace

void railway_competition_top_cell::set_data(race_cell_data data)
{
    m_data = std::move(data);
    // The positions have to differ, since step_train divides by the speed. A row made after the
    // animation's time goes straight to its final state.
    if (m_data.old_position != m_data.current_position && m_data.time_from_start < m_animation_time) {
        m_animating = true;
        m_finish = m_data.current_position;
        m_position = m_data.old_position;
        m_passengers = static_cast<double>(m_data.old_rating);
        m_final_passengers = static_cast<double>(m_data.rating);
        // From 100 to 400 pixels in 5 seconds makes 60 a second, so a row made 2 seconds late
        // starts at 220.
        m_speed = (m_finish - m_data.old_position) / m_animation_time;
        m_counter_speed = static_cast<double>(m_data.rating - m_data.old_rating) / m_animation_time;
        // A row made late starts where the animation stands by now.
        m_position += m_speed * m_data.time_from_start;
        m_passengers += m_counter_speed * m_data.time_from_start;
        return;
    }
    m_position = m_data.current_position;
    m_passengers = static_cast<double>(m_data.rating);
}

void railway_competition_top_cell::set_content()
{
    load_content(name);
    find_widgets();
    set_background();
    m_table = list_widget(view().get_parent());
    // on_timer makes the same two checks, so an incomplete row is not touched later either.
    if (!m_valid || !m_table)
        return;

    // The arrow is turned round by negative scales, which is why set_right_count places it at its
    // right edge and not at 0.
    m_right.arrow.set_anchor({m_right.arrow.rect().width, m_right.arrow.rect().height})
        .set_scale(-1)
        .set_scale_height(-1);
    // Needed before the first tick: final standings skip on_timer, and their layout below uses the
    // width that the left counter gets here.
    show_count(m_passengers);
    const format_service& formats = framework().formats();
    m_reward_pillar.child("pilar_label")
        .set_caption(formats.format_digit_compact(m_guaranteed.passengers, false, true));
    m_min_pillar.child("pilar_label").set_caption(formats.format_digit_compact(m_minimum.passengers, false, true));
    m_right_border = m_table.rect().width - right_border_margin;
    fill_player_info();
    if (m_calculated)
        set_final_standings();
}

void railway_competition_top_cell::set_train_type(std::string_view texture)
{
    m_train.set_texture_name(tablet_texture(texture));
}

void railway_competition_top_cell::set_delta_between_owner_and_min_rating(double distance)
{
    // Can only pull the border in, to the right edge of a train standing that distance from the
    // left offset. set_content assigns the border anew, so a call made before it is lost.
    m_right_border = std::min(m_right_border, distance + m_left_offset + train_width());
}

widget railway_competition_top_cell::find_required(std::string_view tag)
{
    const widget found = find_child(tag);
    if (!found) {
        conlog("[railway_competition_top_cell:find_child_widget] not found widget : {}", tag);
        // The search goes on after a failure, so the log names every missing widget and not just
        // the first.
        m_valid = false;
    }
    return found;
}

void railway_competition_top_cell::find_widgets()
{
    m_train = find_required("train");
    m_reward_pillar = find_required("reward");
    m_min_pillar = find_required("min_points_pillar");
    // The right counter has no icon, so that member stays empty.
    m_right = {
        find_required("right_counter"), find_required("right_counter_label"), find_required("right_counter_arrow"), {}};
    m_left = {find_required("left_counter"), find_required("left_counter_label"), find_required("left_counter_arrow"),
        find_required("left_counter_icon")};
    m_background = find_required("background_image");
}

void railway_competition_top_cell::set_background()
{
    // Read before the background is widened below; afterwards its width would be that of the whole
    // strip.
    m_tile_width = m_background.rect().width;
    if (!m_valid)
        return;
    rectangle tiles = m_background.rect();
    tiles.x = -m_tile_width;
    tiles.width = m_tile_width * background_tiles;
    m_background.set_rect(tiles);
}

void railway_competition_top_cell::fill_player_info() const
{
    // The player's own row is green whatever its rating, and a row below the minimum is grey. For
    // the others the image from the layout stays.
    if (m_data.is_owner)
        find_child("place_arrow").set_image_name(tablet_texture("railway_place_arrow_green"));
    else if (!m_data.is_more_then_min_rating)
        find_child("place_arrow").set_image_name(tablet_texture("railway_place_arrow_grey"));

    railway_competition_utils::show_avatar(find_child("avatar_widget"), m_data.user, m_data.is_owner);
    find_child("avatar_button").set_action([this] { open_user_popup(); });

    const int g_place = m_data.user.rank_diffs.g_place;
    if (g_place != 0)
        find_child("arrow_order_image")
            .set_image_name(tablet_texture(g_place > 0 ? "top_light_arrow_ill" : "top_light_arrow_good"));
    show_place_badge();
}

void railway_competition_top_cell::show_place_badge() const
{
    const int place = m_data.place;
    // A top place without the minimum rating gets the plain number. Both branches set both
    // widgets, so the result does not depend on what was shown before.
    if (is_prize_place(place) && m_data.is_more_then_min_rating) {
        find_child("prize_places_icon").show().set_image_name(tablet_texture(prize_place_icon(place)));
        find_child("place_item_bg").hide();
        return;
    }
    find_child("prize_places_icon").hide();
    find_child("place_item_bg").show();
    find_child("place_label").set_caption(to_text(place));
}

void railway_competition_top_cell::set_final_standings() const
{
    find_child("place_arrow").hide();
    const widget small_arrow = find_child("place_arrow_small").show();
    m_reward_pillar.hide();
    m_left.box.show();
    m_right.box.hide();
    // place_counters does not run for this row, so the left counter is put beside the train here.
    m_left.box.set_position({m_train.rect().x - m_left.box.rect().width, m_left.box.rect().y});

    if (const int place = m_data.place; is_prize_place(place)) {
        find_child("competition_reward").show();
        find_child("competition_cup_icon")
            .set_image_name(tablet_texture(fmt::format("railway_competition_cup_icon_big_{}", place)));
        railway_competition_utils::show_reward_icons(view(), "reward_{}", m_rewards);
    }
    find_child("arrow_order_image").hide();
    if (m_data.is_owner) {
        find_child("competition_reward_bg").set_color_type(lumo_substrate_color_type::green);
        small_arrow.set_image_name(tablet_texture("railway_place_arrow_green"));
    } else if (!m_data.is_more_then_min_rating) {
        small_arrow.set_image_name(tablet_texture("railway_place_arrow_grey"));
    }
}

void railway_competition_top_cell::on_timer(millis tick)
{
    // Final standings, rows with a missing widget and rows without a table have nothing to update.
    if (m_calculated || !m_valid || !m_table)
        return;
    // Stepped even while the row is out of sight, so that the train is in the right place when the
    // row appears.
    if (m_animating)
        step_train(tick);
    if (const bool visible = view().visible(); visible != m_last_visibility) {
        m_last_visibility = visible;
        // Stays set while the row is hidden and the pass ends early, so the first pass after it
        // reappears swaps the counters without a fade.
        m_visibility_changed = true;
    }
    // The player's own row keeps following the view while it is scrolled out of sight.
    if (!m_last_visibility && !m_move_table)
        return;
    const double table_position = m_table.virtual_horizontal_position();
    if (table_position != m_last_table_position) {
        update_horizontal(table_position);
        move_background(table_position);
        // This is the position from before m_move_table was called. If that call scrolled the
        // table, the next tick sees a difference and the background follows.
        m_last_table_position = table_position;
    } else if (m_animating) {
        // The train moves although the view stands still; the background then has nothing to do.
        update_horizontal(m_last_table_position);
    }
    m_visibility_changed = false;
}

void railway_competition_top_cell::notify_callback(const notification& event)
{
    if (event.is(events::query_users_complete))
        railway_competition_utils::refresh_avatar(find_child("avatar_widget"), m_data.user.uid);
}

void railway_competition_top_cell::step_train(millis tick)
{
    // At 60 pixels a second, 0.016 seconds give 0.96, which becomes one pixel. The counter below
    // advances by the time that this whole pixel stands for.
    const double pixels = std::ceil(m_step.advance(tick) * m_speed);
    m_position += pixels;
    m_passengers = std::ceil(m_passengers + pixels / m_speed * m_counter_speed);
    // The rounding may run past the finish, so the position and the count are set to their exact
    // ends together.
    if (m_position >= m_finish) {
        m_position = m_finish;
        m_passengers = m_final_passengers;
    }
}

void railway_competition_top_cell::update_horizontal(double table_position)
{
    // From the content's pixels to the row's: a train at 500 in a view scrolled to 300 stands at
    // 200.
    double screen_x = m_position - table_position;
    const double right_edge = screen_x + train_width();
    if (m_animating) {
        show_count(m_passengers);
        if (m_move_table) {
            // The view takes over what the train would go beyond the border. With the border at
            // 340, a train of 70 at 280 reaches 350: the view moves by 10 and the train is drawn
            // at 270.
            if (const double beyond = screen_x + train_width() - m_right_border; beyond > 0) {
                screen_x -= beyond;
                m_move_table(beyond);
            }
            if (screen_x < 0) {
                // A train left of the row pulls the view back to the left offset: at -20 with an
                // offset of 64 the view moves by -84.
                m_move_table(screen_x - m_left_offset);
                screen_x = m_left_offset;
            }
        }
        // Checked after show_count, so the final figure is still written. Dropping the callback
        // ends the following, and the row is then skipped while out of sight like the others.
        if (m_position >= m_finish) {
            m_animating = false;
            m_move_table = nullptr;
        }
    }

    // A train outside the view is hidden but counts as parked just past the edge, so its counter
    // stays visible at that side and tells where the player is.
    if (screen_x > cell_width()) {
        m_train.hide();
        screen_x = cell_width();
    } else if (right_edge < m_left_offset) {
        m_train.hide();
        screen_x = m_left_offset - train_width();
    } else {
        m_train.show().set_position({screen_x, m_train.rect().y});
    }
    place_counters(screen_x);

    // A pillar is centred on the middle of a train that stands exactly at its threshold. Unlike
    // the trains, pillars are not held at the edges and scroll out of view.
    const double train_middle = train_width() / 2;
    for (const auto& [pillar_widget, pillar] : {std::pair{m_reward_pillar, m_guaranteed}, {m_min_pillar, m_minimum}})
        pillar_widget.set_position(
            {pillar.position - table_position - pillar_widget.rect().width / 2 + train_middle, pillar_widget.rect().y});
}

void railway_competition_top_cell::place_counters(double screen_x)
{
    const double seconds = m_visibility_changed ? 0 : fade_time;
    // The counter keeps its side until it no longer fits there: the right one until it would pass
    // the end of the row, the left one until it would begin before the left offset. The remembered
    // side is what keeps a fade from being started again on each pass.
    if (m_right_counter_active) {
        if (screen_x + train_width() + m_right.box.rect().width > cell_width()) {
            fade(m_right.box, 1, 0, seconds);
            fade(m_left.box, 0, 1, seconds);
            m_right_counter_active = false;
        } else {
            m_right.box.show();
            m_left.box.hide();
        }
    } else if (screen_x - m_left.box.rect().width < m_left_offset) {
        fade(m_right.box, 0, 1, seconds);
        fade(m_left.box, 1, 0, seconds);
        m_right_counter_active = true;
    } else {
        m_left.box.show();
        m_right.box.hide();
    }
    // Both counters are moved, not only the active one, so that the one fading out still follows
    // the train.
    m_right.box.set_position({screen_x + train_width(), m_right.box.rect().y});
    m_left.box.set_position({screen_x - m_left.box.rect().width, m_left.box.rect().y});
}

void railway_competition_top_cell::show_count(double count) const
{
    const auto passengers = static_cast<amount>(count);
    const std::string decimal = to_text(passengers);
    const std::string grouped = framework().formats().format_digit_grouping(passengers);
    // Measured from the digits without separators, as text_width adds their share itself. Both
    // sides get the new count, so a change of side needs no refill.
    const double width = text_width(decimal, m_number_width);
    set_right_count(grouped, width);
    set_left_count(grouped, width);
}

void railway_competition_top_cell::set_right_count(const std::string& text, double width) const
{
    m_right.label.set_caption(text);
    const double edge = m_right.label.rect().x + width;
    // The arrow spans from the box's left end to the end of the text, and the counter offset is
    // left free behind it.
    m_right.arrow.set_width(edge);
    m_right.arrow.set_position({edge, m_right.arrow.rect().y});
    m_right.box.set_width(edge + m_counter_offset);
}

void railway_competition_top_cell::set_left_count(const std::string& text, double width) const
{
    m_left.label.set_caption(text);
    const double icon_width = m_left.icon.rect().width;
    const double arrow_width = width + 2.4 * icon_width;
    // Mirrors the right side: the offset lies before the arrow, so arrow and icon are shifted by
    // it, and the label is aligned to the right end.
    const double box_width = arrow_width + m_counter_offset;
    m_left.arrow.set_width(arrow_width);
    m_left.box.set_width(box_width);
    m_left.arrow.set_position({m_counter_offset, m_left.arrow.rect().y});
    m_left.icon.set_position({m_counter_offset + 0.65 * icon_width, m_left.icon.rect().y});
    m_left.label.set_position({box_width - m_left.label.rect().width, m_left.label.rect().y});
}

void railway_competition_top_cell::move_background(double table_position) const
{
    // A width of zero would make fmod return NaN.
    if (m_tile_width <= 0)
        return;
    // fmod keeps the sign of its first argument, so one tile is added and the remainder taken
    // again to land between 0 and a tile. With tiles of 200 and the view at 450, -50 becomes 150
    // and the strip starts at -50.
    const double shift = std::fmod(std::fmod(-table_position, m_tile_width) + m_tile_width, m_tile_width);
    m_background.set_position({shift - m_tile_width, m_background.rect().y});
}

void railway_competition_top_cell::open_user_popup() const
{
    auto* popup = create_scriptable_widget<railway_competition_user_info_popup>(
        railway_competition_user_info_popup::name, view());
    if (!popup) {
        conlog("[railway_competition_top_cell:on_avatar_pressed] failed to create "
               "railway_competition_user_info_popup widget");
        return;
    }
    const widget popup_view = popup->view();
    popup->set_content();
    // The popup gets a pointer into this cell's own data, so a later set_data changes what it
    // points at.
    popup->set_user(&m_data.user, m_data.is_owner);
    framework().windows().set_capture(popup_view);
}

} // namespace city::transport
