#pragma once

#include "engine/model/drop.h"
#include "engine/commands/timed_wait.h"
#include "engine/model/kept_record.h"
#include "events/new_year_2019/clickers/ny_2019_clickers_config.h"
#include "events/new_year_2019/new_year_2019_models.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct tutorial_quest;
class local_state;
}

namespace city::new_year {

/// One clicker on a zone of the location.
struct ny_clicker_entry {
    clicker_point point;
    std::string type;
    /// The type name of the unlock that opens the zone.
    std::string zone_name;
    int current_num_click = 0;
    int maximal_num_click = 0;
    /// The rewards still to give, the next one first.
    std::vector<std::string> reward_slots;
    int anim_state = 1;
    /// Set by a tap: what the tap's reward gives, and whether it is given.
    std::optional<drop_rolls> action_rolls;
    bool can_apply_and_fly = false;
    /// Added here and not yet listed by a game state.
    bool need_sync_cause_newborn = false;

    bool is_used_up() const { return current_num_click >= maximal_num_click; }
    bool operator==(const ny_clicker_entry&) const = default;
};

/// "x_y".
std::string generate_coord_index(std::int64_t x, std::int64_t y);
/// "zone_x_y".
std::string generate_coord_3index(std::string_view zone, std::int64_t x, std::int64_t y);
/// Nothing unless the key splits into exactly two whole numbers.
std::optional<clicker_point> parse_point(std::string_view key, char delimiter = '_');

/// The progress bar towards the next clicker reward, while it is open: a further tap moves it on.
class clickers_progress_bar_touch {
public:
    virtual ~clickers_progress_bar_touch() = default;
    virtual void on_touch_me() = 0;
};

constexpr std::string_view clickers_progress_bar_name = "ny_2019_clickers_progress_bar";
constexpr std::string_view clickers_progress_bar_tag = "ny_2019_clickers_progress_bar_widget";

/// A candidate for a new clicker.
struct clicker_candidate {
    std::string zone_name;
    clicker_point point;
    std::string type;
    std::vector<std::string> reward_slots;
};

/// The clickers of the location: which are held, when, where and of which type a new one appears, and the clicker
/// tutorial's state. The root state node `clickers` is the server's: it is read from full states, never written.
class ny_2019_clickers_manager final : public ny_2019_clickers {
public:
    static constexpr int clicker_tutorial_none = 0;
    static constexpr int clicker_tutorial_active = 1;
    static constexpr int clicker_tutorial_completed = 2;

    /// Seeds the shared number generator with the server time.
    ny_2019_clickers_manager();

    // The manager's calls.

    void parse_game_state(const state_node& state, bool response) override;
    void parse_mesages(const state_node&) override {}
    void reset_data() override;
    void on_timer(millis tick) override;
    void on_notification_received(const notification& event) override;
    bool tutorial_clicker_enable() const override;
    bool has_clickers_config() const override { return m_config != nullptr; }
    void activate_tutorial_animation() override;
    void handle_on_click(std::string_view zone_name, double x, double y, std::string_view type, vector2 pos) override;
    void handle_clicker_on_zone_cleared(std::string_view zone_name) override;
    millis get_process_end() override;
    void process_end_update(millis delta) override;
    void run_tick_command(millis time_to_process_tick) override;

    // For the commands, the taps and the show actions.

    /// The current room's record; null outside a clicker room.
    const clickers_room_config* get_clickers_config() const { return m_config.get(); }
    const ny_clicker_entry* get_clicker_exists_in_zone(
        std::string_view zone_name, std::int64_t x, std::int64_t y) const;
    const ny_clicker_entry* get_clicker_exists_in_zone(
        std::string_view zone_name, std::string_view x, std::string_view y) const;
    /// The held clicker to change: its zone is kept on its first change in a command.
    ny_clicker_entry& write_clicker(const ny_clicker_entry& held);
    /// Counted over the zones.
    int clickers_count() const;
    bool check_place_for_new_clicker() const;
    /// The rolls of the reward that the clicker's next tap takes, its first slot's; null when it has none.
    const drop_rolls* next_reward_rolls(const ny_clicker_entry& entry) const;
    /// Whether a tap's reward, as previewed, is paid: the storage has room for it and every item of it is known.
    /// Otherwise the tap still counts and its slot is lost.
    static bool can_apply_reward(const item_amounts& preview);
    const ny_clicker_entry* one_of_clickers_is_tutorial() const;
    /// The running tutorial step that counts the taps on the clicker, where the clicker is the tutorial's; null
    /// otherwise, and the tap goes on uncounted.
    const tutorial_quest* tutorial_step_counting_taps(const ny_clicker_entry& entry) const;
    /// Whether the tutorial takes one more tap on the clicker: no step counts its taps, or the step counting them has
    /// taken fewer than its goal. The tap on the field ignores a tap that it does not take, and the tap's command
    /// refuses it, whoever sent it.
    bool tutorial_takes_tap(const ny_clicker_entry& entry) const;
    bool is_clicker_tutorial(const ny_clicker_entry& entry) const;
    bool is_tutorial_type(std::string_view type) const;
    bool check_generating_available();
    bool is_user_in_own_location() const;

    void activate_clicker(const ny_clicker_entry& entry) const;
    void deactivate_clicker(const ny_clicker_entry& entry) const;
    void activate_all_clickers() const;
    /// Highlights the first shown clicker that is not the tutorial's and focuses on it; false when there is none.
    bool focus_on_active_clicker() const;
    /// The clicker quest in progress is completed.
    bool is_tutorial_completed() const;
    /// Only for a clicker still held.
    void remove_clicker(const ny_clicker_entry& entry);
    /// What a tap that the server has taken sets going, whoever sent it: it counts for the quests, and the tap that
    /// used the clicker up collects it.
    void on_tap_confirmed(std::string_view zone_name, std::string_view x, std::string_view y);

    // Generation.

    std::optional<clicker_candidate> generate_new_clicker_complexity_based(
        std::optional<std::string> target_zone_name, std::optional<clicker_types> complexity_types, bool tutorial_turn);
    bool commit_new_clicker(const std::optional<clicker_candidate>& clicker_data, bool promise, bool first_clicker,
        std::optional<millis> time_to_process_tick);

    /// The clickers of a zone by their point's "x_y".
    using zone_clickers = std::map<std::string, ny_clicker_entry>;

    kept_record<int> tutorial_state{"the clicker tutorial", clicker_tutorial_completed};
    /// A refused command puts back only the zones that it changed.
    kept_map<std::string, zone_clickers> clickers_by_zone{"the clickers"};
    std::map<std::string, ny_clicker_entry> server_clickers;
    kept_map<std::string, json_value> first_clicker_created_table{"the zones' first clickers"};
    kept_record<millis> current_cooldown{"the clickers' cooldown", -1};
    millis server_last_gen_time = -1;
    /// The wait for the next clicker counts from the last update: one that a take-back puts back has aged as it would
    /// have here.
    kept_record<timed_wait> process_end{"the wait for the next clicker", aged{&timed_wait::age_of}};
    std::vector<callback> promise_queue;
    std::vector<callback> tutorial_promise_queue;
    /// The taps that each tutorial step has taken on the tutorial clicker, by step: each is its tap command's, so a
    /// refused tap gives its tap back.
    kept_map<std::int64_t, amount> tutorial_clicker_count{"the tutorial's taps on its clicker"};
    std::optional<bool> generating_available;

    /// Whether the zone has been cleared.
    bool is_zone_unlocked(std::string_view zone_name) const;
    /// Whether the zone's first clicker has been announced: a cleared zone brings none after it.
    bool has_had_first_clicker(std::string_view zone_name) const
    {
        return first_clicker_created_table.contains(zone_name);
    }

private:

    bool is_own_clicker_room() const;
    void read_node(json_view node);
    void sync_state();
    void init_base_cooldown(json_view parsed_state);
    void select_moment_to_gen_clicker();
    void expand_by_empty_zones_with_unlock();
    bool run_tick_command_impl(millis tick);
    void append_new_clicker(ny_clicker_entry entry);
    void append_and_activate_clicker(const ny_clicker_entry& entry, bool promise);
    bool send_gen_click_object_cmd(
        const ny_clicker_entry& entry, bool first_clicker, std::optional<millis> time_to_process_tick) const;
    void send_fake_gen_click_object_cmd(millis time_to_process_tick) const;
    void queue_tutorial_clicker(json_view parsed_state);
    std::optional<clicker_types> get_filter_for_type(std::string_view type) const;
    int get_max_clickers_in_zone(std::string_view zone_name) const;
    bool this_unlock_is_zone(std::string_view name) const;
    bool is_quest_before_tutorial_completed() const;
    void finish_tap_reward(
        const ny_clicker_entry& tapped, const item_amounts& preview, vector2 screen_pos, bool uses_up);
    void show_progress_bar(std::string_view type) const;

    std::shared_ptr<const clickers_room_config> m_config;
    millis m_timer_mark = 0;
    /// The field's taps still unanswered, by zone and point: their reward's flight hides a clicker that they use up.
    /// A clicker used up by a tap that no flight follows is hidden as its tap is taken.
    std::map<std::string, int, std::less<>> m_field_taps_unanswered;
};

/// The weighted pick: weights above 0 only, in key order. Nothing when they add up to 0.
std::optional<std::string> get_random_complexity_type(const clicker_types& types);
/// Each position swaps with one drawn from the whole list.
std::vector<std::string> get_permutation_of_reward_slots(std::vector<std::string> list);

/// The game's clickers.
ny_2019_clickers_manager& clickers_manager();

} // namespace city::new_year
