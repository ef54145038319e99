/*
 * Turns passenger counts into pixels and drives the scrolling of the race table. The factor and
 * the passenger range have to be set first, because the table's width and its initial view are
 * both computed from them. From then on the clock runs on ticks and ends the scroll lock, while
 * the moving train pushes the view along. The player's last rating and train offset are kept in
 * the preferences between visits.
 */
#include "transport/railway_competition/race_layout.h"

#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "support/text.h"

namespace city::transport {
namespace {

constexpr double points_in_view_by_default = 100000;
// In seconds; a longer gap between ticks counts as this much.
constexpr double longest_step = 0.1;
constexpr double right_border_margin = 10;

constexpr std::string_view old_train_position_key = "old_train_position";
constexpr std::string_view old_owner_rating_key = "old_owner_rating";

double read_number(std::string_view key)
{
    const std::string text = framework().preferences().get_string(race_layout::preferences_group, key, "0");
    // A missing or unreadable preference counts as 0.
    return to_number(text).value_or(0);
}

void write_number(std::string_view key, double value)
{
    framework().preferences().set_string(race_layout::preferences_group, key, to_text(value));
}

} // namespace

const race_device_values& race_device()
{
    static constexpr race_device_values tablet{530, 91, 93, 100, 5, 9};
    static constexpr race_device_values phone{356, 70, 64, 56, 3, 7.2};
    return framework().device().is_tablet ? tablet : phone;
}

double tick_step::advance(millis tick)
{
    // The exchange stores the new tick while handing back the old one. The previous tick starts at
    // 0, so a first tick of 50000 would give 50 seconds; the cap below makes it 0.1.
    const double elapsed = static_cast<double>(tick - std::exchange(m_previous, tick)) * 0.001;
    return std::min(elapsed, longest_step);
}

void race_layout::calculate_passenger_to_pixel_factor(int league_entry)
{
    const double cell_width = race_device().train_cell_width;
    const competition_config* config = get_railway_competition_config();
    const competition_league_item* league = config ? config->find_league(league_entry - 1) : nullptr;
    // A missing config, an unknown league and a view of zero points all end in the default, which
    // also keeps the factor above zero for the divisions by it.
    const double in_view = league && league->max_points_in_view > 0 ? static_cast<double>(league->max_points_in_view)
                                                                    : points_in_view_by_default;
    // Points per pixel: 100000 points over the phone's 356 pixels give about 281.
    m_passenger_to_pixel_factor = in_view / cell_width;
}

void race_layout::set_passengers_range(amount lowest, amount highest)
{
    m_min_passengers = lowest;
    m_max_passengers = highest;
}

double race_layout::convert_passengers_to_pixel(amount passengers) const
{
    return static_cast<double>(passengers - m_min_passengers) / m_passenger_to_pixel_factor + race_device().left_offset;
}

void race_layout::set_up_table(const list_widget& table, amount guaranteed_reward, bool is_animated)
{
    m_table = table;
    m_is_animated = is_animated;
    // While locked, the table takes no horizontal scrolling by hand and accepts positions outside
    // its range. advance_clock undoes both.
    if (is_animated)
        table.set_enable_horizontal_scroll(false).set_ignore_validation_x_position(true);

    const race_device_values& device = race_device();
    // The reward's threshold may lie beyond the best player, and its marker needs room as well.
    const double race_end = convert_passengers_to_pixel(std::max(m_max_passengers, guaranteed_reward));
    const double width = race_end + device.left_offset + device.right_offset;
    const double own_width = table.rect().width;
    // A race narrower than the table is made one pixel wider than it, so that the content still
    // exceeds the view.
    table.set_virtual_scroll_width(width < own_width ? own_width + 1 : width);
}

void race_layout::advance_clock(millis tick)
{
    m_time_from_start += m_clock.advance(tick);
    // The flag is cleared with the unlocking, so this runs once per animation, and later calls to
    // move the view do nothing.
    if (m_is_animated && m_time_from_start >= start_animation_time) {
        m_is_animated = false;
        m_table.set_enable_horizontal_scroll(true).set_ignore_validation_x_position(false);
    }
}

void race_layout::on_animation_horisontal_move(double distance) const
{
    if (!m_is_animated || !m_table)
        return;
    m_table.set_scroll_pos({m_table.virtual_horizontal_position() + distance, m_table.scroll_pos().y});
}

void race_layout::set_initial_view(int owner_row, amount owner_rating, amount start_rating) const
{
    const race_device_values& device = race_device();
    const double cell_height = m_table.cell_height();
    const double table_height = m_table.rect().height;
    // The table counts its vertical position from its first row down.
    const double vertical = cell_height * (owner_row - 1) + cell_height / 2 - table_height / 2;

    // Both values have to be read before the writes below replace them.
    double saved_offset = read_number(old_train_position_key);
    const double saved_rating = read_number(old_owner_rating_key);
    const double right_border = m_table.rect().width - device.left_offset - device.train_width - right_border_margin;
    // A rating below the saved one, or an offset that would put the train past the right border,
    // starts the train at the left offset again.
    if (static_cast<double>(owner_rating) < saved_rating || saved_offset > right_border)
        saved_offset = 0;
    write_number(old_owner_rating_key, static_cast<double>(owner_rating));

    // Scrolled to here, the train stands at left_offset + saved_offset on the screen.
    const double horizontal = convert_passengers_to_pixel(start_rating) - device.left_offset - saved_offset;
    m_table.set_scroll_pos({horizontal, vertical});

    // Where the train will stand after its drive if the view keeps still; past the border, 0 is
    // saved instead.
    const double new_offset =
        saved_offset + static_cast<double>(owner_rating - start_rating) / m_passenger_to_pixel_factor;
    write_number(old_train_position_key, new_offset > right_border ? 0 : new_offset);
}

} // namespace city::transport
