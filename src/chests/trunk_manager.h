#pragma once

#include "chests/timed_action_record.h"
#include "engine/chests/trunks.h"
#include "engine/model/kept_record.h"
#include "engine/notifications.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
class widget;
struct object_info;
} // namespace city

namespace city::chests {

constexpr std::string_view trunk_provider = "city_trunk_provider_id";
constexpr event_name trunk_action_started{trunk_provider, "city_trunk_action_started_event_id"};
constexpr event_name trunk_dropped{trunk_provider, "city_trunk_new_trunk_dropped_event_id"};
constexpr event_name trunk_opened{trunk_provider, "city_trunk_new_trunk_is_opened_event_id"};
constexpr event_name trunk_rewards_taken{trunk_provider, "city_trunk_new_trunk_rewards_taken_event_id"};
constexpr event_name trunk_bought{trunk_provider, "city_trunk_new_trunk_buy_event_id"};
constexpr event_name trunk_animation_finished{trunk_provider, "city_trunk_new_trunk_animation_finished_event_id"};
constexpr event_name trunk_in_progress{trunk_provider, "city_trunk_new_trunk_in_progress_event_id"};
constexpr event_name trunk_action_expired{trunk_provider, "city_trunk_action_expired_event_id"};
constexpr event_name trunk_action_finished{trunk_provider, "city_trunk_action_finished_event_id"};

/// The quest panel's chest button.
constexpr std::string_view trunk_button_tag = "quest_panel_trunk_btn";
constexpr std::string_view trunk_button_widget = "city_trunk_quest_banel_button_widget";
constexpr std::string_view rewards_dlg_name = "city_trunk_rewards_dlg";

struct reward_entry {
    std::string item_name;
    amount quantity = 0;

    bool operator==(const reward_entry&) const = default;
};

/// What a chest kind gives for one of its actions, as the player is shown it.
struct reward_info {
    std::optional<city::object_type_id> object_type_id;
    std::vector<reward_entry> rewards_list;
};

/// What the chest rewards window is given.
struct trunk_rewards_params {
    std::vector<reward_entry> m_rewards_list;
    std::string m_reward_image_trunk_name;
    std::string m_npc_name = "minister_of_tourism_remake";
};

/// The chests with surprises: the action's editions, start window, expiry and finish on the timer, the chest slots
/// that play actions fill, opening one chest at a time, forcing, rewards and buying. Positions are counted from 1.
class trunk_manager final : public trunk_scripting {
public:
    /// Reads the version lock of the component that hosts it.
    void on_load(const trunks& component) { m_is_avaialable_by_version = component.is_avaialable_by_version; }

    /// What shows the chests and follows them after a take-back, a run again or a change from outside a command. What
    /// a command changes as it first runs, and what time changes, it is not told of.
    callback what_shows_chests;

    trunk_manager() = default;
    trunk_manager(const trunk_manager&) = delete;
    trunk_manager& operator=(const trunk_manager&) = delete;

    // The engine's entries.

    void parse_game_state(const state_node& state) override;
    void parse_server_response(const state_node& state) override;
    void on_timer(millis tick) override;
    void reset_data() override;
    std::string get_trunks_json() const override;
    void on_trunk_event_callback(std::string_view event_id, std::string_view value) override;

    /// Replaces the record by the parsed one.
    void update_action_data(json_view parsed);
    /// The action's editions and times; null while the game holds no record of the chests.
    const chests_action* record() const { return m_action->has_value() ? &**m_action : nullptr; }
    double time_shift_s() const { return m_clock.time_shift_s(); }

    // The configuration, with its defaults where there is none.

    std::optional<int> get_level() const;
    std::int64_t get_config_version() const;
    int get_max_drop_chests() const;
    std::string get_chest_quest_tag() const;
    std::string get_chest_npc_name() const;
    double get_finish_time_shift() const;
    std::string get_action_title() const;
    std::string get_action_description() const;
    std::int64_t get_version() const;
    bool get_trunks_locked_by_version() const;

    // The action's state.

    bool is_avaialable() const;
    bool is_available_room() const;
    bool is_action_started() const;
    // Those that take `now` (server seconds) judge as of then: a command's processing time, which stays when the
    // command runs again after another's refusal. The windows judge as of the clock.

    bool is_action_ends(bool with_extra_time, double now = server_now_sec()) const;
    /// Drops are allowed.
    bool is_action_runing() const;
    /// Opening, forcing and taking rewards are allowed.
    bool is_action_active(double now = server_now_sec()) const;
    bool is_action_finished() const;
    bool check_action_is_expired(double now = server_now_sec()) const;
    bool check_action_is_ready_to_start(double now = server_now_sec()) const;
    bool check_action_is_ready_to_expire() const;
    bool check_action_is_ready_to_finish() const;
    /// −0.001 once the expiry has passed.
    double get_time_remaning_sec() const;
    bool check_action_version(std::int64_t version) const { return version == get_config_version(); }

    void start_action(std::int64_t version, millis tick);
    /// The edition is started: the slots become the chests on start.
    void set_action_is_started();

    std::string get_quest_list_button_icon() const;
    void update_chest_button(const widget& button_widget) const;

    // The slots.

    int get_slots_count() const;
    int get_chest_count() const { return get_slots_count(); }
    int get_active_tunks_count() const { return get_slots_count(); }
    std::optional<chest_entry> get_chest_by_id(std::optional<std::int64_t> id) const;
    std::optional<chest_entry> get_chest_in_progress() const;
    std::optional<chest_entry> get_opened_chest() const;
    std::vector<chest_entry> get_opened_chests_list() const;
    static bool check_trunk_is_closed(const chest_entry* chest);
    static bool check_trunk_is_in_progress(const chest_entry* chest)
    {
        return is_in_progress_at(chest, server_now_sec());
    }
    static bool check_trunk_is_opened(const chest_entry* chest) { return is_opened_at(chest, server_now_sec()); }
    static bool is_in_progress_at(const chest_entry* chest, double now);
    static bool is_opened_at(const chest_entry* chest, double now);
    double get_progress_time_remaining_sec() const;
    millis get_chest_time_to_open(double now = server_now_sec()) const;
    amount get_chest_open_force_cost(double now = server_now_sec()) const;
    millis get_chest_open_force_cost_next_time() const;

    bool can_drop_the_trunk(bool need_show_log, double now = server_now_sec()) const;
    bool try_drop_the_trunk(std::string_view action);
    void drop_trunk(std::string_view action, std::optional<object_id> field_object);

    // Each refusal is what the windows check before they offer the request, and what its command checks again:
    // empty when the request may go.

    std::string open_refusal(std::optional<std::int64_t> index, double now = server_now_sec()) const;
    /// With the price that a window showed, a price that has risen above it is refused too: what the player agreed
    /// to is the most that a force takes.
    std::string force_refusal(
        std::optional<std::int64_t> index, std::optional<amount> shown_cost = {}, double now = server_now_sec()) const;
    /// The force costs more now than the price shown.
    bool force_cost_exceeds(amount shown_cost) const { return get_chest_open_force_cost() > shown_cost; }
    std::string give_rewards_refusal(std::optional<std::int64_t> index, double now = server_now_sec()) const;
    /// The shop sells the configured shop items alone, as long as the action lasts (as of `now`, as above).
    std::string buy_refusal(std::string_view chest_name, double now = server_now_sec()) const;

    bool can_open_the_trunk(std::optional<std::int64_t> index, std::string_view chest_name) const;
    bool open_trunk(std::optional<std::int64_t> index, std::string_view chest_name, callback success_cb = {});
    bool can_force_the_trunk(
        std::optional<std::int64_t> index, std::string_view chest_name, std::optional<amount> shown_cost = {}) const;
    bool force_trunk(std::optional<std::int64_t> index, std::string_view chest_name, callback success_cb = {},
        std::optional<amount> shown_cost = {});
    bool can_give_trunk_rewards(std::optional<std::int64_t> index, std::string_view chest_name) const;
    bool give_trunk_rewards(std::optional<std::int64_t> index, std::string_view chest_name, callback success_cb = {},
        callback error_cb = {});
    void buy_trunk(std::string_view chest_name, callback success_cb = {}, callback error_cb = {});
    reward_info get_reward_info(std::string_view chest_name, std::string_view action) const;

    // Changes of local processing: the journal keeps each slot that they change, and a refusal puts it back.

    /// The chest at `position` opens at `moment`, in server seconds: 0 opens it now.
    void open_chest_at(std::int64_t position, double moment);
    /// The later chests move up.
    bool remove_chest(std::optional<std::int64_t> index);
    void remove_all_chests();
    bool append_chest(std::string_view name, amount quantity);
    /// Uses up one of the drops that the chance gave this play action and that are on their way; false when there
    /// is none.
    bool take_won_drop(std::string_view action);
    bool check_custom_drop_item(const object_info* obj, amount quantity) const;
    bool apply_custom_drop_item(const object_info* obj, amount quantity);

    bool is_drop_animation_in_progress() const { return m_drop_animation_in_progress; }
    int session_give_trunk_counter() const { return m_session_give_trunk_counter; }

private:
    void on_update_data();
    /// Once a take-back, a run again or a change from outside has changed the chests: the triggers and what shows them
    /// follow.
    void follow_chests();
    void update_opened_trigger();
    void update_action_state(millis tick);
    void on_sucess_start_trunk() const;
    void give_out_opened_chests() const;
    void on_finish();
    void on_sucess_drop_trunk(object_type_id kind, std::optional<object_id> field_object);
    void queue_rewards_window(const reward_info& rewards) const;
    bool is_held() const { return m_action->has_value(); }
    const chest_entry* find_chest(bool (*state)(const chest_entry*)) const;
    const chest_entry* find_chest(bool (*state)(const chest_entry*, double), double now) const;

    /// The action and its slots show together: a take-back of both redraws the chests once.
    record_follows shows_chests()
    {
        return {.announce = [this] { follow_chests(); }, .shown_in = "the chests"};
    }
    kept_record<std::optional<chests_action>> m_action{
        "chests action", unless_brought_anew{}, chests_action{}, shows_chests()};
    /// The slots by their position, from 1.
    kept_map<std::int64_t, chest_entry> m_slots{"chest slots", unless_brought_anew{}, shows_chests()};
    timed_action_clock m_clock;
    double m_start_trigger = -1;
    double m_expire_trigger = -1;
    double m_finish_trigger = -1;
    double m_opened_trigger = -1;
    bool m_drop_animation_in_progress = false;
    /// By play action, the drops that the chance gave and whose command has not been processed yet, each by the
    /// number of its draw. A draw lasts until its own command is answered: a refused one leaves nothing to send by
    /// hand.
    kept_map<std::string, std::deque<std::int64_t>> m_won_drops{"chest drops won"};
    std::int64_t m_last_won_drop = 0;
    int m_session_give_trunk_counter = 0;
    bool m_detached_arrow = false;
    bool m_start_action_pending = false;
    millis m_timer_mark = 0;
    bool m_is_avaialable_by_version = true;
    /// The record parsed held keys.
    bool m_has_keys = false;
};

/// The manager in the game's chests component; null while it is not loaded.
trunk_manager* get_trunk_manager();

} // namespace city::chests
