#pragma once

#include "chests/timed_action_record.h"
#include "engine/model/kept_record.h"
#include "engine/notifications.h"
#include "engine/road_prizes/road_prizes.h"

namespace city {
class local_state;
class widget;
} // namespace city

namespace city::chests {

constexpr std::string_view road_prizes_provider = "city_road_prizes_provider_id";
constexpr event_name road_prizes_action_expired{road_prizes_provider, "city_road_prizes_action_expired_event_id"};
constexpr std::string_view road_prizes_dlg_name = "ui_road_prizes_dlg";
/// The quest panel's road prizes button.
constexpr std::string_view road_prizes_button_tag = "quest_panel_road_prizes_btn";

/// The faces of the two dice.
using dice_pair = std::array<int, 2>;
constexpr dice_pair default_dice = {2, 5};

/// The road prizes record: the shared fields, the board, the token and the free-roll moment.
struct road_prizes_record : timed_action_record {
    std::optional<std::int64_t> fn;
    std::optional<std::int64_t> pos;
    /// Absolute seconds of the next free roll; none when absent.
    double time_to_free_dice = no_time;
    dice_pair last_dice = default_dice;
    /// Positions from 0, each once, in the order of first landing.
    std::vector<std::int64_t> passed_positions;

    bool operator==(const road_prizes_record&) const = default;
};

namespace road_prizes_parser {

/// The country attribute "road_prizes" as JSON: absent without the node or with an empty text, an object without keys
/// for a text that does not parse.
std::optional<json_value> parse_data(const state_node& state);

} // namespace road_prizes_parser

/// The road prizes: a ring of prize cells that a token walks by the total of two dice, one free roll per cooldown and
/// paid ones beside it. Boards and cells are counted from 1 here, from 0 in the record and on the wire.
class road_prizes_manager final : public road_prizes_scripting {
public:
    road_prizes_manager() = default;
    road_prizes_manager(const road_prizes_manager&) = delete;
    road_prizes_manager& operator=(const road_prizes_manager&) = delete;

    /// Reads the version lock of the component that hosts it.
    void on_load(const road_prizes& component) { m_is_avaialable_by_version = component.is_avaialable_by_version; }

    // The engine's entries.

    void parse_game_state(const state_node& state) override;
    void parse_server_response(const state_node& state) override;
    void on_timer(millis tick) override;
    void reset_data() override;
    std::string get_road_prizes_json() const override;

    /// Replaces the record by the parsed one.
    void update_action_data(json_view parsed);
    const road_prizes_record* record() const { return m_record->has_value() ? &**m_record : nullptr; }

    // The configuration, with its defaults where there is none.

    int get_level() const;
    std::int64_t get_config_version() const;
    std::optional<vorn_drop_roll_info> get_roll_dice() const;
    std::string get_title() const;
    /// Seconds.
    double get_cooldown_from_config() const;
    int get_field_idx() const;
    int get_field_size(int field_num) const;
    /// None for a cell without a prize, as for one that the board lacks.
    std::optional<vorn_reward_item> get_reward_from_config(int field_num, std::int64_t pos) const;
    amount get_dice_cost() const;
    std::vector<int> get_accessible_rooms() const;

    // The action's state.

    bool is_available_room() const;
    bool is_avaialable() const;
    bool is_action_started() const;
    bool is_action_finished() const;
    /// The same as of the command's processing time: a roll sent before the end that runs again after it still counts.
    bool is_action_finished(const local_state& state) const;
    bool is_action_active() const;
    bool check_action_version(std::int64_t version) const { return version == get_config_version(); }
    bool check_field_number(std::int64_t fn) const;
    bool check_time_interval_for_start() const;
    /// The same as of the command's processing time.
    bool check_time_interval_for_start(const local_state& state) const;
    bool check_action_is_ready_to_start() const;
    bool check_action_is_ready_to_expire() const;
    bool check_can_roll_free_dice() const;
    /// The same as of the command's processing time: a roll that runs again after a refusal is judged when it was sent.
    bool check_can_roll_free_dice(const local_state& state) const;
    /// The board shows the token walking its last roll, and offers no roll meanwhile.
    bool are_dice_moving() const { return m_dice_moving; }
    void set_dice_moving(bool moving) { m_dice_moving = moving; }
    /// −0.001 once it has passed or when there is none.
    double time_to_free_dice() const;
    double get_time_remaning_sec() const;
    std::int64_t get_current_pos() const;
    bool is_collected_cell(std::int64_t pos) const;
    dice_pair get_last_dice() const;
    /// The window shows the dice of the roll that it sends: they stay in the record, whatever the roll's answer.
    void set_last_dice(dice_pair dice);
    std::vector<std::int64_t> get_passed_positions() const;
    std::int64_t get_version() const;
    bool get_locked_by_version() const { return !m_is_avaialable_by_version; }
    /// The quest panel's button and the quest list's cell stand, so that the board may be opened and its dice rolled.
    bool is_shown() const { return !get_locked_by_version() && is_action_active(); }
    /// The same as of the command's processing time.
    bool is_shown(const local_state& state) const
    {
        return !get_locked_by_version() && is_available_room() && is_action_started() && !is_action_finished(state);
    }
    bool are_road_prizes_locked_by_version() const { return get_locked_by_version(); }
    std::string get_quest_list_button_icon() const;
    void update_road_prizes_button(const widget& button_widget) const;
    millis get_num_tick() const { return m_num_tick; }

    // The commands.

    /// The edition is started; undone if the command fails.
    void set_action_is_started();
    void start_action(std::optional<std::int64_t> version, millis tick);
    void send_roll_dice(bool is_free, callback complete_callback = {}, callback error_callback = {});
    /// The token walks `dice_result` cells on board `field_num`; undone if the command fails. False for a board
    /// without cells, where no move is possible.
    /// The roll's move; `faces` are its dice by name, kept as the last dice when there are two, in the order in which
    /// the window gives them.
    bool on_dices_rolled(
        std::int64_t dice_result, int field_num, bool is_free, const item_amounts& faces, local_state& state);

private:
    void on_update_data();
    void update_action_state(millis tick);
    void show_ui_dialog() const;
    bool free_dice_due_at(double moment) const;
    bool finished_at(double now) const;
    bool start_window_open_at(double now) const;

    kept_record<std::optional<road_prizes_record>> m_record{
        "road prizes", unless_brought_anew{}, std::nullopt, {.announce = [this] { on_update_data(); }}};
    timed_action_clock m_clock;
    double m_action_start_time = -1;
    double m_action_expire_time = -1;
    bool m_start_action_pending = false;
    bool m_is_avaialable_by_version = true;
    bool m_parsed = false;
    bool m_need_show_dlg = false;
    bool m_dice_moving = false;
    millis m_num_tick = 0;
};

/// The manager in the game's road prizes component; null while it is not loaded.
road_prizes_manager* get_road_prizes_manager();

} // namespace city::chests
