/*
 * Plays a dice roll on the road prizes board as a chain of timed stages: dice, total, walk over
 * the cells, reward bubble, prize flight, clean-up. start_animate stores the request and runs the
 * first stage at once; after that on_timer calls make_cell_step whenever the current interval has
 * passed, and each stage sets the one that follows. The stages share the current cell, the step
 * counter and the highlight strength, so a stage must leave them as the next expects. Delayed
 * callbacks run on the same timer but do not wait for the stage interval.
 */
#include "chests/road_prizes_step_animator.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/animation.h"

namespace city::chests {
namespace {

// The constructor refuses a setup with another number of rectangles. The highest position named
// below is this same number, so a new template means changing both.
constexpr std::size_t template_count = 12;
constexpr double first_alpha = 0.4;
constexpr double last_alpha = 1.0;
// Seconds, unlike the stage intervals, which are milliseconds.
constexpr double bottom_die_delay = 0.09;
constexpr millis time_step_default = 1000;

// Template rectangles by position.
constexpr int big_img_rect = 1;
constexpr int img_rect = 2;
constexpr int big_img_lbl_rect = 3;
constexpr int img_lbl_rect = 4;
constexpr int big_lbl_rect = 5;
constexpr int lbl_rect = 6;
constexpr int big_info_rect = 7;
constexpr int info_rect = 8;
// Only its x is read: the sideways distance that a die travels and where it rests.
constexpr int anim_offset = 10;
constexpr int mark_arrow_rect = 11;
constexpr int big_mark_arrow_rect = 12;

// The pause that follows a step of the given stage, in milliseconds. For a roll of 3 the pauses
// add up to 450 twice for the count, 150 for each of 4 cells, 700 and 1400, that is 3600, plus
// whatever the timer's own grain adds.
millis time_step_ms_animate(road_prizes_step_animator::stage stage)
{
    using enum road_prizes_step_animator::stage;
    switch (stage) {
    case step_count: return 450;
    case appear_yellow_road: return 150;
    case show_reward_panel: return 700;
    case drop_item: return 1400;
    // The dice stage lands here, so the count stage begins on the very next tick.
    default: return 0;
    }
}

/// The reward bubble's pointer for each landing cell: texture, phone rectangle, tablet rectangle.
struct tail_row {
    // Without the tablet suffix, which tablet_texture adds when the bubble is shown.
    std::string_view texture;
    rectangle phone;
    rectangle tablet;
};

// Row order is cell order, with cell 1 in row 0; cell 7 takes row 6, the top right corner. Moving
// a row points the bubble at the wrong cell.
constexpr std::array<tail_row, road_cell_count> tails = {{
    {"tail_corner_top_left", {35, 149, 19, 20}, {21, 192, 29, 30}},
    {"tail_top", {51, 163, 18, 10}, {50, 213, 40, 20}},
    {"tail_top", {115, 163, 18, 10}, {147, 213, 40, 20}},
    {"tail_top", {179, 163, 18, 10}, {253, 213, 40, 20}},
    {"tail_top", {243, 163, 18, 10}, {359, 213, 40, 20}},
    {"tail_top", {307, 163, 18, 10}, {454, 213, 40, 20}},
    {"tail_corner_top_right", {322, 149, 19, 20}, {496, 191, 29, 30}},
    {"tail_top_right", {335, 136, 10, 20}, {516, 152, 20, 40}},
    {"tail_bottom_right", {335, 74, 10, 20}, {516, 69, 20, 40}},
    {"tail_corner_bottom_right", {322, 59, 19, 20}, {496, 44, 29, 30}},
    {"tail_bottom", {307, 53, 18, 12}, {455, 31, 38, 23}},
    {"tail_bottom", {243, 53, 18, 12}, {360, 31, 38, 23}},
    {"tail_bottom", {179, 53, 18, 12}, {254, 31, 38, 23}},
    {"tail_bottom", {115, 53, 18, 12}, {148, 31, 38, 23}},
    {"tail_bottom", {51, 53, 18, 12}, {51, 31, 38, 23}},
    {"tail_corner_bottom_left", {35, 59, 19, 20}, {21, 44, 29, 30}},
    {"tail_bottom_left", {31, 74, 10, 20}, {10, 69, 20, 40}},
    {"tail_top_left", {31, 136, 10, 20}, {10, 152, 20, 40}},
}};

bool is_tablet()
{
    return framework().device().is_tablet;
}

std::string tablet_texture(std::string_view name)
{
    return std::string(name) + (is_tablet() ? "_ipad" : "");
}

void show_decorations(const widget& plate, bool shown)
{
    for (const auto tag : {"layout_image_slice_top", "layout_image_slice_bottom"})
        plate.find_child(tag).set_visible(shown);
}

/// Where a pseudo prize flies, and how.
std::pair<std::string, animation_e> pseudo_target(std::string_view type_name)
{
    if (type_name == "exp")
        return {"exp_level", animation_e::drop_down};
    if (type_name == "coins")
        return {"coins_button", animation_e::drop_down};
    if (type_name == "gold")
        return {"bucks_button", animation_e::drop_down};
    if (type_name == "auto")
        return {"storage_button", animation_e::roll_out};
    return {"", animation_e::drop_down};
}

} // namespace

// A surrogate registered for the type wins over the type's own info. The result can be null, and
// the callers here check for that.
const object_info* find_prize_info(std::string_view type_name)
{
    const object_info* surrogate = framework().object_factory().get_surrogate_object_info_by_type_name(type_name);
    return surrogate ? surrogate : find_info(type_name);
}

// Accepts null, so the result of find_prize_info can be passed straight in.
bool is_created_prize(const object_info* info)
{
    return info && info->facet<road_prize_created>().create;
}

road_prizes_step_animator::road_prizes_step_animator(step_animator_setup setup, std::array<int, 2> last_dice)
{
    // On a wrong count the setup is not taken over and the object stays not ready: start_animate
    // and set_zoom_cell then return at once.
    if (setup.rects.size() != template_count) {
        errlog("[road_prizes] [road_prizes_step_animator] not correct number params for initialize");
        return;
    }
    m_setup = std::move(setup);
    m_ready = true;
    // The label's first caption serves as the translation key. It has to be read now, because
    // show_reward_bubble overwrites the caption with the finished text.
    m_reward_caption_key = m_setup.reward_panel.find_child("label_reward").caption();
    // The second number belongs to the top die and the first to the bottom one, the same order as
    // in show_dice_roll_animation.
    m_top = {.num = last_dice[1], .host = m_setup.window.child("animate_top"), .delay = 0};
    m_bottom = {.num = last_dice[0], .host = m_setup.window.child("animate_bottom"), .delay = bottom_die_delay};
    for (die* each : {&m_top, &m_bottom}) {
        each->texture_name = tablet_texture("bone_animation");
        each->position = {each->host.rect().x, each->host.rect().y};
        each->anchor = {m_setup.window.rect().x, m_setup.window.rect().y};
        play_effect(*each, false);
    }
}

// Numbers start at 1 and become part of the tag. The result can be empty, which the walk and the
// zoom test before using it.
widget road_prizes_step_animator::cell(int number) const
{
    return m_setup.cells_frame.find_child(m_setup.cell_tag_prefix + std::to_string(number));
}

void road_prizes_step_animator::start_animate(step_animation animation)
{
    // A request that comes while another is playing is dropped whole, and its completion callback
    // is not called.
    if (!m_ready || m_animation_started)
        return;
    if (animation.step_count < 1 || animation.step_count > 12)
        errlog("[road_prizes] [road_prizes_step_animator] incorrect param step_count for make_animate");
    // Must come before the assignments below, since it clears the same fields.
    reset();
    m_start_cell_id = m_cell_id = animation.start_cell;
    m_step_count = animation.step_count;
    m_alpha = first_alpha;
    // The start cell is drawn too, so 3 steps colour 4 cells: the increment is 0.6 / 3 = 0.2 and
    // the strengths are 0.4, 0.6, 0.8 and 1.0. The test keeps a count of zero, which is only
    // logged above, from dividing by zero.
    m_alpha_incr = animation.step_count != 0 ? (last_alpha - first_alpha) / animation.step_count : 0;
    m_i = 0;
    m_last_reward = std::move(animation.last_reward);
    m_last_drop_rolls = std::move(animation.last_drop_rolls);
    m_complete_callback = std::move(animation.complete_callback);
    m_stage = stage::animation_dice;
    m_animation_started = true;
    make_cell_step();
}

bool road_prizes_step_animator::in_progress() const
{
    // The prize flight runs on its own and may outlast the stages, so both are asked.
    return m_animation_started || m_flight.animation_started();
}

void road_prizes_step_animator::on_timer(millis tick)
{
    // The first tick has nothing to be measured against and counts as no time passed.
    const double dt = m_previous_tick ? static_cast<double>(tick - *m_previous_tick) / 1000 : 0;
    m_previous_tick = tick;
    // Stands before the interval check so that a short delay, such as the bottom die's, is not
    // stretched to a whole stage interval.
    updates_scheduled_callbacks(dt);
    if (tick - m_time < m_time_step)
        return;
    m_time = tick;
    if (m_animation_started)
        make_cell_step();
}

void road_prizes_step_animator::updates_scheduled_callbacks(double dt)
{
    for (auto& [delay, fn] : m_scheduled)
        delay -= dt;
    // The due callbacks are taken out of the list first and run afterwards, so that one of them
    // may schedule another without disturbing the list while it is being walked. A delay of
    // exactly zero waits one more tick.
    std::vector<callback> due;
    std::erase_if(m_scheduled, [&due](auto& entry) {
        if (entry.first >= 0)
            return false;
        due.push_back(std::move(entry.second));
        return true;
    });
    for (const callback& fn : due)
        fn();
}

std::unique_ptr<road_prizes_step_animator> create_step_animator(step_animator_setup setup, std::array<int, 2> last_dice)
{
    return std::make_unique<road_prizes_step_animator>(std::move(setup), last_dice);
}

void road_prizes_step_animator::make_cell_step()
{
    // The walk goes up by one cell at a time, so a single subtraction closes the ring: the cell
    // after the last becomes cell 1.
    if (m_cell_id > road_cell_count)
        m_cell_id -= road_cell_count;
    // Relies on the order in which the stages are declared. The closing stage's pause is the one
    // set by drop_item, which keeps the bubble up for 1400 ms while the prize flies.
    if (m_stage >= stage::animation_dice && m_stage <= stage::drop_item)
        m_time_step = time_step_ms_animate(m_stage);
    switch (m_stage) {
    case stage::animation_dice: return show_dice_roll_animation();
    case stage::step_count: return show_step_count();
    case stage::appear_yellow_road: return draw_appearance_road();
    case stage::show_reward_panel: return show_reward_panel();
    case stage::drop_item: return show_drop_item();
    case stage::zoom_out_end_cell: return last_step_animation();
    case stage::idle: return;
    }
}

void road_prizes_step_animator::show_dice_roll_animation()
{
    // Without exactly two faces the dice stay as they are, and the remaining stages still play.
    if (m_last_drop_rolls.size() == 2) {
        m_top.num = m_last_drop_rolls[1];
        m_bottom.num = m_last_drop_rolls[0];
        play_effect(m_top, true);
        play_effect(m_bottom, true);
    }
    m_stage = stage::step_count;
}

void road_prizes_step_animator::show_step_count()
{
    // The first visit only spends one interval, which gives the dice 450 ms to roll before their
    // total appears.
    if (!m_show_dice_count) {
        m_show_dice_count = true;
        return;
    }
    const widget score = m_setup.window.child("gift_roads_score");
    score.set_texture_name(ui_utils::get_device_texture_name("gift_roads_score_" + std::to_string(m_step_count)));
    const widget sun = m_setup.window.child("sun");
    for (const auto& [target, duration] : {std::pair{score, 0.25}, std::pair{sun, 0.375}}) {
        // Made transparent before the fade is added, so that the widget does not flash at full
        // strength.
        target.show().set_alpha(0);
        target.add_animator(animation::sequence({animation::alpha(0, 1, duration)}));
    }
    m_stage = stage::appear_yellow_road;
}

void road_prizes_step_animator::draw_appearance_road()
{
    if (const widget current = cell(m_cell_id)) {
        current.find_child(m_setup.plate_tag + "_highlight").show().set_alpha(m_alpha);
        const widget plate = current.find_child(m_setup.plate_tag);
        plate.set_color_type(lumo_substrate_color_type::gray);
        show_decorations(plate, false);
    }
    // The start cell is highlighted but not enlarged. The next step shrinks it, which also undoes
    // a zoom left there by an earlier landing.
    if (m_i > 0) {
        set_zoom_cell(m_cell_id, true, true);
        set_zoom_cell(previous_road_cell(m_cell_id), false);
    }
    ++m_i;
    ++m_cell_id;
    m_alpha += m_alpha_incr;
    // True after step count + 1 cells, when the id is already one past the landing cell. From cell
    // 15 with 3 steps the last cell drawn is 18 and the id is 19; it wraps to 1 and steps back to
    // 18.
    if (m_i > m_step_count) {
        m_cell_id = previous_road_cell(m_cell_id > road_cell_count ? m_cell_id - road_cell_count : m_cell_id);
        m_stage = stage::show_reward_panel;
    }
}

void road_prizes_step_animator::show_reward_panel()
{
    // A roll without a reward shows no bubble but keeps the same timing.
    if (m_last_reward)
        show_reward_bubble(*m_last_reward, m_cell_id);
    m_setup.window.child("sun").hide();
    m_setup.window.child("gift_roads_score").hide();
    // Back to the start, because show_drop_item walks the same cells again to clear their
    // highlights.
    m_cell_id = m_start_cell_id;
    m_i = 0;
    m_stage = stage::drop_item;
}

void road_prizes_step_animator::show_drop_item()
{
    // Takes the flight's starting place from the bubble's picture, so it has to run while the
    // panel is still up.
    start_get_reward_animation();
    int number = m_cell_id;
    for (int step = 0; step <= m_step_count; ++step) {
        const widget current = cell(number);
        current.find_child(m_setup.plate_tag + "_highlight").set_alpha(0);
        // The walk turned these plates gray and hid their decorations; cells already collected get
        // their look back.
        if (current.find_child("collected_mark").visible())
            show_collected_look(current);
        // The landing cell stays enlarged but loses its highlight.
        if (step == m_step_count)
            set_zoom_cell(number, true, false);
        number = next_road_cell(number);
    }
    // The loop steps once more after the landing cell, hence one step back.
    const int landing = previous_road_cell(number);
    // Only a prize whose info says it is created marks the cell as collected here.
    if (m_last_reward && is_created_prize(find_prize_info(m_last_reward->type_name))) {
        const widget target = cell(landing);
        target.find_child("collected_mark").show();
        show_collected_look(target);
    }
    m_stage = stage::zoom_out_end_cell;
}

void road_prizes_step_animator::show_collected_look(const widget& target) const
{
    // Both plates are changed, so the look holds whether the cell is enlarged or not.
    for (const std::string& tag : {m_setup.plate_tag, m_setup.big_plate_tag}) {
        const widget plate = target.find_child(tag);
        plate.set_color_type(lumo_substrate_color_type::bright_blue);
        show_decorations(plate, true);
    }
}

void road_prizes_step_animator::last_step_animation()
{
    m_setup.reward_panel.hide();
    m_setup.window.find_child("window_corner").hide();
    // Taken out before reset clears it, and called last, when the animator is already free, so
    // that the callback may start the next animation.
    const callback done = std::move(m_complete_callback);
    reset();
    m_time_step = time_step_default;
    m_animation_started = false;
    if (done)
        done();
}

// Leaves the running flag, the interval and the scheduled callbacks alone; last_step_animation
// sets the first two itself.
void road_prizes_step_animator::reset()
{
    m_stage = stage::idle;
    m_start_cell_id = m_cell_id = 1;
    m_step_count = m_i = 0;
    m_alpha = first_alpha;
    m_alpha_incr = 0;
    m_last_reward.reset();
    m_last_drop_rolls.clear();
    m_complete_callback = {};
    m_show_dice_count = false;
}

void road_prizes_step_animator::set_zoom_cell(int number, bool zoomed, bool highlight) const
{
    if (!m_ready)
        return;
    const widget target = cell(number);
    if (!target)
        return;
    const widget shadow = target.find_child("big_item_shadow");
    const widget big_plate = target.find_child(m_setup.big_plate_tag);
    const widget big_highlight = target.find_child(m_setup.big_plate_tag + "_highlight");
    const widget plate = target.find_child(m_setup.plate_tag);
    const widget count = target.find_child(m_setup.count_label_tag);
    const widget info = target.find_child("info_button");
    const widget mark = target.find_child("collected_mark");
    const proxy_image_widget picture(target.find_child("prize_proxy_image"));

    // The two sizes of plate are swapped by transparency, not by visibility.
    shadow.set_alpha(zoomed ? 1 : 0);
    big_plate.set_alpha(zoomed ? 1 : 0);
    big_highlight.set_alpha(zoomed && highlight ? 1 : 0);
    plate.set_alpha(zoomed ? 0 : 1);
    count.set_rect(rect(zoomed ? big_lbl_rect : lbl_rect));
    info.set_rect(rect(zoomed ? big_info_rect : info_rect));
    mark.set_rect(rect(zoomed ? big_mark_arrow_rect : mark_arrow_rect));
    // A visible count label needs room, so the picture then uses the rectangles meant for a cell
    // with a label.
    if (count.visible())
        picture.set_rect(rect(zoomed ? big_img_lbl_rect : img_lbl_rect));
    else
        picture.set_rect(rect(zoomed ? big_img_rect : img_rect));
    // Follows set_rect, since the inner picture has to fit the new frame.
    picture.fit_inner();
    if (!zoomed)
        return;
    // The enlarged cell overlaps its neighbours and goes above them first; then its parts are
    // raised from back to front, from the shadow to the collected mark.
    target.raise();
    for (const widget& part :
        {shadow, big_plate, big_highlight, static_cast<const widget&>(picture), picture.inner(), count, info, mark})
        part.raise();
}

void road_prizes_step_animator::show_reward_bubble(const vorn_reward_item& prize, int cell_number) const
{
    if (!m_setup.reward_panel)
        return;
    m_setup.reward_panel.show();
    if (const widget corner = m_setup.window.find_child("window_corner")) {
        const tail_row& row = tails[static_cast<std::size_t>(std::clamp(cell_number, 1, road_cell_count) - 1)];
        corner.set_texture_name(tablet_texture(row.texture));
        corner.set_rect(is_tablet() ? row.tablet : row.phone);
        corner.show();
    }
    const object_info* info = find_prize_info(prize.type_name);
    if (!info)
        return;
    m_setup.reward_panel.child("reward_proxy_image").set_image_name(info->shop_image_path);
    std::string text = info->description;
    // A single item shows the description alone; a quantity of 5 adds a second line with 5 in
    // place of tb_value.
    if (prize.min_quantity > 1)
        text += "\n" +
            replace_fields(tr(m_reward_caption_key, "x{tb_value}"),
                {{"tb_value", framework().formats().format_digit_grouping(prize.min_quantity)}});
    m_setup.reward_panel.child("label_reward").set_caption(text);
}

void road_prizes_step_animator::start_get_reward_animation()
{
    if (m_flight.animation_started())
        return;
    // The cell's number is not used, only whether there is one. It is cleared once the flight
    // starts, so the same reward does not fly twice.
    const std::optional<int> landing = m_setup.get_reward_cell ? m_setup.get_reward_cell() : std::nullopt;
    const widget picture = m_setup.reward_panel.find_child("reward_proxy_image");
    if (!m_last_reward || !landing || !picture)
        return;
    barn_animator_params params{.close_window = false, .disable_dialog = false, .time_coef = 1.5};
    const object_info* info = find_prize_info(m_last_reward->type_name);
    // Pseudo prizes fly to a counter or button named by type; the others roll out with the target
    // left at its default.
    if (info && info->is_pseudo)
        std::tie(params.target_tag, params.animation_type) = pseudo_target(m_last_reward->type_name);
    else
        params.animation_type = animation_e::roll_out;
    m_flight.set_rewards_data({m_last_reward->type_name}, {picture.screen_rect()});
    m_flight.show_barn_update_animation(params, m_setup.window);
    if (m_setup.set_reward_cell)
        m_setup.set_reward_cell(std::nullopt);
}

// Replaces the die's sprite, either rolling to the face in num or standing still on it. The face
// is read when the effect starts, not when it is scheduled, and the die is held by reference, so
// it must outlive the wait.
void road_prizes_step_animator::play_effect(die& dice, bool roll)
{
    if (dice.anim)
        dice.anim.destroy();
    dice.anim = {};
    const auto start = [this, &dice, roll] {
        const sprite_sheet_widget sheet = create_sprite_sheet(dice.host, dice.texture_name);
        sheet.set_tag("die_sprite");
        sheet.set_anchor(dice.anchor);
        // The sheet is six equal runs of frames, one per face. With 60 frames a run is 10, so face
        // 4 plays frames 30 to 39 and, standing still, shows frame 39, where its roll ends.
        const int run = std::max(sheet.frame_count() / 6, 1);
        const int first = run * (std::clamp(dice.num, 1, 6) - 1);
        if (roll)
            sheet.play(first, run);
        else
            sheet.show_frame(first + run - 1);
        sheet.set_translate({0, dice.host.rect().height});
        const vector2 end{rect(anim_offset).x, 0};
        if (roll) {
            dice.host.set_translate({0, 0});
            // The slide lasts half a frame less than the run, so the die is in place before its
            // last frame is over.
            dice.host.add_animator(animation::group(
                {animation::sequence({animation::translate({0, 0}, end, (run - 0.5) / sprite_frames_per_second)})}));
        } else {
            dice.host.set_translate(end);
        }
        dice.anim = sheet;
    };
    // Only a roll is delayed; a still die appears at once.
    if (roll && dice.delay > 0)
        m_scheduled.emplace_back(dice.delay, start);
    else
        start();
}

} // namespace city::chests
