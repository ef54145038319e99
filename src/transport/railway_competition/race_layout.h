#pragma once

#include "engine/ui/list.h"

#include <string_view>

namespace city::transport {

/// The sizes of the race on this device.
struct race_device_values {
    double train_cell_width; ///< The pixels that a league's points in view span.
    double train_width;
    double left_offset; ///< Where the slowest player stands.
    double right_offset;
    double counter_offset;
    double number_width; ///< Of one digit of the counters.
};

const race_device_values& race_device();
// The same values one by one, as the top hands them to its cells.
double get_train_width();
double get_left_offset();
double get_right_offset();
double get_counter_offset_sensor();
double get_number_width();

/// The animation clock's step: the ticks between, in seconds, but never more than a tenth.
class tick_step {
public:
    double advance(millis tick);

private:
    millis m_previous = 0;
};

/// The geometry of the railway race: passengers become pixels from the left of the race's content, the slowest player
/// at the left offset. While the player's train is animated the view may leave its range and follows the train.
class race_layout {
public:
    static constexpr double start_animation_time = 5;
    static constexpr std::string_view preferences_group = "railway_competition_top";

    /// `league_entry` is the owner's league + 1.
    void calculate_passenger_to_pixel_factor(int league_entry);
    double get_passenger_to_pixel_factor() const { return m_passenger_to_pixel_factor; }
    void set_passengers_range(amount lowest, amount highest);
    double convert_passengers_to_pixel(amount passengers) const;

    /// Before the rows are built: the lock while animated, and the race's width.
    void set_up_table(const list_widget& table, amount guaranteed_reward, bool is_animated);
    /// The first step of each tick of the window.
    void advance_clock(millis tick);
    double time_from_start() const { return m_time_from_start; }
    bool is_animated() const { return m_is_animated; }

    /// The player's cell moves the view with its train.
    void on_animation_horisontal_move(double distance) const;
    /// Once the content is shown: the player's row in the middle, the train where it stood when last seen.
    void set_initial_view(int owner_row, amount owner_rating, amount start_rating) const;

private:
    list_widget m_table;
    double m_passenger_to_pixel_factor = 1;
    amount m_min_passengers = 0;
    amount m_max_passengers = 0;
    double m_time_from_start = 0;
    tick_step m_clock;
    bool m_is_animated = false;
};

} // namespace city::transport
