#pragma once

#include "core/lua_mechanics_manager.h"
#include "neighborhood/chest_bank/chest_bank_data.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
class local_state;
} // namespace city

namespace city::neighborhood {
class neighborhood_manager;
}

namespace city::chest_bank {

/// The one way into the chest bank. The engine drives it as the mechanics "chest_bank"; the clan quests add points
/// through it, the chat raises the clan's total, the clan competitions ask whether to show it, and its own cell and
/// windows read it and take the rewards. Reached through `chest_bank_utils::get_chest_bank_manager`.
class chest_bank_manager final : public mechanics_manager {
public:
    static constexpr std::string_view name = "chest_bank_manager";

    chest_bank_manager();
    ~chest_bank_manager() override;

    /// The version gate, decided once here, and the listener that takes rewards by itself.
    void on_init_script(engine& host);

    // The engine's hooks.

    void parse_game_state(const state_node& state) override;
    void parse_server_response(const state_node& state) override;
    void reset_data() override;
    void on_timer(millis tick) override;
    std::optional<std::string> get_chests_json() const override;

    // What the clan layer asks. Without a number the active chest is meant, or the actual one for levels.

    /// Active, and either not finished or its rewards can still be taken.
    bool need_show_chest_bank() const;
    /// Allowed by this version, and some chest is active.
    bool is_active() const;
    bool is_started() const { return m_data.is_started(); }
    bool is_finished() const { return m_data.is_finished(); }
    bool is_in_progress() const { return m_data.is_in_progress(); }
    bool is_available_by_version() const { return m_available_by_version; }
    /// Seconds, never below 0.
    double get_time_to_start() const { return m_data.get_time_to_start(); }
    double get_time_to_end() const { return m_data.get_time_to_end(); }
    double get_time_to_autocomplete() const { return m_data.get_time_to_autocomplete(); }
    /// "-1" while none is active.
    std::string get_active_chest_number() const { return m_data.get_active_chest_number(); }
    int get_chest_level(std::optional<std::string_view> number = {}) const { return m_data.get_chest_level(number); }
    // The two ends of the progress bar, as levels and as points; 0 without a clan.
    int get_chest_next_level();
    int get_chest_prev_level();
    double get_chest_points_to_next_level();
    double get_chest_points_to_prev_level();
    double get_chest_points_to_current_level() const { return m_data.get_chest_points_to_current_level(); }
    std::vector<double> get_levels_list() const { return m_data.get_levels_list(); }
    /// The clan's total in the active chest; 0 without a neighborhood manager.
    double get_total_points();
    /// The same for the chest `number`, whether or not it is the active one.
    double get_total_points(std::string_view number);
    /// The player's own points in the active chest; 0 without a neighborhood manager.
    double get_user_points();
    bool is_me_enabled_to_current_chest() const { return m_data.is_me_enabled_to_current_chest(); }
    bool can_take_rewards(std::optional<std::string_view> number = {}) const { return m_data.can_take_rewards(number); }
    /// The active chest's reward levels, ascending.
    std::vector<chest_level_entry> get_rewards() const { return m_data.get_rewards(); }
    /// Those of the chest `number`; none while it is not held.
    std::vector<chest_level_entry> get_rewards(std::string_view number) const
    {
        const chest_info chest = m_data.get_chest_info(number);
        return m_data.get_rewards(&chest);
    }
    /// "need_material" is left as it is: what the take drops.
    reward_list get_rewards_for_chest_to_take(std::string_view number) const
    {
        return m_data.get_rewards_for_chest_to_take(number, false);
    }
    void clear_data(std::string_view number) { m_data.clear_data(number); }

    /// Takes the rewards of a chest by the player's own hand; the chest opening window follows.
    void take_rewards(
        std::string_view number, double total_points, callback complete_callback = {}, callback error_callback = {});
    /// The member list of the own clan's active chest, from the cache at once and from the server when stale.
    user_list_data get_user_list(user_list_callbacks callbacks);
    /// The member list of the own clan's active chest as held, fresh or not; null for none. It asks for nothing.
    const user_list_data* find_user_list();

    /// The chest points that completing a quest with these rewards adds; 0 for no quest or without a clan.
    amount get_quest_chest_bank_exp(const std::vector<neighborhood::order_reward>* quest_rewards);
    /// Adds a completed quest's points; a delta beyond the top threshold is cut.
    void increment_chest_points(double delta);
    /// The same inside a command's local processing: the journal keeps the chest, and a refusal puts it back.
    void increment_chest_points(double delta, local_state& state);
    /// Another member's progress: raises the chest's total to at least `points` and makes its member list stale.
    void update_total_points_by_number(std::string_view neighborhood_id, std::string_view number, double points);

    /// Fires `on_chest_bank_state_changed`.
    void on_chest_data_changed() const { chest_bank_data::on_chest_data_changed(); }
    /// Looked up once, then kept; null while there is none.
    neighborhood::neighborhood_manager* validate_neighborhood_manager();

    /// The rules themselves, for the windows' tests and the diagnostics.
    const chest_bank_data& data() const { return m_data; }
    chest_bank_data& data() { return m_data; }

private:
    class notification_listener;

    void parse(const state_node& state, bool response);
    void on_notification_received(const notification& event);
    void on_leave_neighborhood();
    void run_auto_take();
    clan_id own_neighborhood_id();

    chest_bank_data m_data;
    bool m_initialized = false;
    bool m_available_by_version = true;
    bool m_first_time_autpo_complete_checked = false;
    neighborhood::neighborhood_manager* m_neighborhood_manager = nullptr;
    std::unique_ptr<notification_listener> m_listener;
};

} // namespace city::chest_bank
