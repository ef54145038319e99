#pragma once

#include "competitions/competition_data.h"
#include "engine/model/drop.h"
#include "engine/ui/scriptable_widget.h"
#include "transport/railway_competition/race_layout.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city::transport {

/// What the top hands to one racing row.
struct race_cell_data {
    competitions::top_list_row user{json_view()};
    amount rating = 0;
    amount old_rating = 0;
    double old_position = 0; ///< In the race's content, like `current_position`; running competitions only.
    double current_position = 0;
    double time_from_start = 0; ///< The top's animation clock when the row was made.
    bool is_more_then_min_rating = false;
    bool is_owner = false;
    int place = 0;
};

/// One player's row of the railway race: the train on its track with the passenger counter beside it, the two
/// pillars, the avatar and the place. While the race runs the train drives from the old rating to the new one and
/// keeps its place as the table scrolls sideways; once the results are in it shows the final standings.
class railway_competition_top_cell final : public scriptable_widget {
public:
    static constexpr std::string_view name = "railway_competition_top_cell";

    // Handed in by the top, in this order, before `set_content`.

    void set_move_table_callback(std::function<void(double)> move) { m_move_table = std::move(move); }
    void set_reward_vector(std::vector<vorn_reward_item> rewards) { m_rewards = std::move(rewards); }
    void set_guaranteed_reward(double position, amount passengers) { m_guaranteed = {position, passengers}; }
    void set_min_points_for_reward_position(double position, amount passengers) { m_minimum = {position, passengers}; }
    void set_counter_offset_sensor(double offset) { m_counter_offset = offset; }
    void set_left_offset(double offset) { m_left_offset = offset; }
    void set_animation_time(double seconds) { m_animation_time = seconds; }
    void set_competition_calculated(bool calculated) { m_calculated = calculated; }
    void set_number_width(double width) { m_number_width = width; }
    void set_data(race_cell_data data);
    void set_content() override;
    void set_train_type(std::string_view texture);
    /// For the player's train when it starts left of the race.
    void set_delta_between_owner_and_min_rating(double distance);

private:
    struct pillar {
        double position = 0;
        amount passengers = 0;
    };
    struct counter {
        widget box;
        widget label;
        widget arrow;
        widget icon;
    };

    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    widget find_required(std::string_view tag);
    void find_widgets();
    void set_background();
    void fill_player_info() const;
    void show_place_badge() const;
    void set_final_standings() const;

    void step_train(millis tick);
    void update_horizontal(double table_position);
    void place_counters(double screen_x);
    void show_count(double count) const;
    void set_right_count(const std::string& text, double width) const;
    void set_left_count(const std::string& text, double width) const;
    void move_background(double table_position) const;
    void open_user_popup() const;

    double train_width() const { return m_train.rect().width; }
    double cell_width() const { return view().rect().width; }

    std::function<void(double)> m_move_table;
    std::vector<vorn_reward_item> m_rewards;
    pillar m_guaranteed;
    pillar m_minimum;
    double m_counter_offset = 0;
    double m_left_offset = 0;
    double m_animation_time = 0;
    bool m_calculated = false;
    double m_number_width = 0;
    race_cell_data m_data;

    widget m_train;
    widget m_reward_pillar;
    widget m_min_pillar;
    counter m_right;
    counter m_left;
    widget m_background;
    list_widget m_table;

    double m_position = 0;
    double m_finish = 0;
    double m_speed = 0;
    double m_passengers = 0;
    double m_final_passengers = 0;
    double m_counter_speed = 0;
    bool m_animating = false;
    bool m_right_counter_active = true;
    double m_right_border = 0;
    double m_last_table_position = -1;
    bool m_last_visibility = false;
    bool m_visibility_changed = true;
    double m_tile_width = 0;
    tick_step m_step;
    bool m_valid = true;
};

} // namespace city::transport
