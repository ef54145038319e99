#pragma once

#include "engine/model/drop.h"
#include "engine/road_prizes/sprite_sheet.h"
#include "engine/ui/barn_animation.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
struct object_info;
} // namespace city

namespace city::chests {

/// The number of cells on the road.
constexpr int road_cell_count = 18;

/// A prize that is placed on the field when given: the board marks its cell once it has been won.
struct road_prize_created {
    explicit road_prize_created(json_view source) : create(source["create"].flag()) {}

    bool create = false;
};

/// The object info of a prize's type, money and experience included.
const object_info* find_prize_info(std::string_view type_name);

/// Whether the prize's type has the `create` flag.
bool is_created_prize(const object_info* info);

/// The cell after or before another on the ring, both from 1.
constexpr int next_road_cell(int cell)
{
    return cell % road_cell_count + 1;
}
constexpr int previous_road_cell(int cell)
{
    return cell <= 1 ? road_cell_count : cell - 1;
}

/// What the board hands to its animator.
struct step_animator_setup {
    widget cells_frame;
    widget table_frame;
    std::string cell_tag_prefix;
    std::string plate_tag;
    std::string big_plate_tag;
    std::string count_label_tag;
    widget reward_panel;
    /// The landing cell whose prize has not flown yet; none once it has.
    std::function<std::optional<int>()> get_reward_cell;
    std::function<void(std::optional<int>)> set_reward_cell;
    /// The twelve template rectangles, in the board's order.
    std::vector<rectangle> rects;
    widget window;
};

/// One roll to play.
struct step_animation {
    int start_cell = 1;
    int new_cell = 1;
    int step_count = 0;
    std::optional<vorn_reward_item> last_reward;
    std::vector<int> last_drop_rolls;
    callback complete_callback;
};

/// Plays a roll on the road: the dice, the step count, the growing road with the token's enlargement walking it, the
/// reward bubble, the collected mark and the prize's flight. Driven by its board's timer; it calls nothing of the
/// manager.
class road_prizes_step_animator {
public:
    enum class stage {
        idle = -1,
        animation_dice = 1,
        step_count = 2,
        appear_yellow_road = 3,
        show_reward_panel = 4,
        drop_item = 5,
        zoom_out_end_cell = 6,
    };

    /// The last dice are the faces of the first and the second die; the top one shows the second.
    road_prizes_step_animator(step_animator_setup setup, std::array<int, 2> last_dice);

    void start_animate(step_animation animation);
    void set_zoom_cell(int cell, bool zoomed, bool highlight = false) const;
    /// A roll is being played, or its prize is flying.
    bool in_progress() const;
    void on_timer(millis tick);

    stage current_stage() const { return m_stage; }

private:
    struct die {
        int num = 1;
        widget host;
        std::string texture_name;
        vector2 position;
        vector2 anchor;
        double delay = 0;
        sprite_sheet_widget anim;
    };

    void updates_scheduled_callbacks(double dt);
    widget cell(int number) const;
    const rectangle& rect(int position) const { return m_setup.rects[position - 1]; }
    void make_cell_step();
    void show_dice_roll_animation();
    void show_step_count();
    void draw_appearance_road();
    void show_reward_panel();
    void show_drop_item();
    void last_step_animation();
    void show_reward_bubble(const vorn_reward_item& prize, int cell_number) const;
    void start_get_reward_animation();
    void play_effect(die& dice, bool roll);
    void show_collected_look(const widget& target) const;
    void reset();

    step_animator_setup m_setup;
    bool m_ready = false;
    std::string m_reward_caption_key;
    die m_top;
    die m_bottom;

    stage m_stage = stage::idle;
    int m_start_cell_id = 1;
    int m_step_count = 0;
    int m_cell_id = 1;
    int m_i = 0;
    double m_alpha = 0.4;
    double m_alpha_incr = 0;
    std::optional<vorn_reward_item> m_last_reward;
    std::vector<int> m_last_drop_rolls;
    callback m_complete_callback;
    bool m_show_dice_count = false;

    bool m_animation_started = false;
    millis m_time = 0;
    millis m_time_step = 1000;
    std::optional<millis> m_previous_tick;
    std::vector<std::pair<double, callback>> m_scheduled;

    city_barn_animation_impl m_flight;
};

/// A new, idle animator for one board, with the dice drawn at rest.
std::unique_ptr<road_prizes_step_animator> create_step_animator(
    step_animator_setup setup, std::array<int, 2> last_dice);

} // namespace city::chests
