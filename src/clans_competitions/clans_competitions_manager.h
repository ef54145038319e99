#pragma once

#include "clans_competitions/clans_competitions_button.h"
#include "clans_competitions/clans_competitions_data.h"
#include "engine/module.h"
#include "neighborhood/services/clan_competitions_service.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class engine;
class vorn_command;
struct client_flag_config;
struct clans_season_config;
struct season_reward_step;
} // namespace city

namespace city::neighborhood {
class neighborhood_manager;
}

namespace city::clans_competitions {

/// The set of 0-based season reward indexes.
using reward_set = std::set<std::int64_t>;
/// Season number, as text, to the 0-based reward indexes due in it.
using due_season_map = name_map<std::vector<std::int64_t>>;

/// The competitions of clans: the player's standing in them and their seasons, their tops, the rewards to take, the
/// client flags of new unique emblems and the HUD button. Reached through `clans_competitions_utils`.
class clans_competitions_manager final : public neighborhood::clans_competitions_service, public listener {
public:
    static constexpr std::string_view name = "clans_competitions_manager";

    /// Joins the engine's state handlers and its notifications; reads the availability by version once.
    void on_init_script(engine& host);

    // The engine's entry points.

    void parse_game_state(const state_node& state);
    void parse_server_response(const state_node& state);
    void parse_neighborhood_flags(const state_node& state);
    void parse_neighborhood_flags_response(const state_node& state) { parse_neighborhood_flags(state); }
    /// "" for an empty document.
    std::string get_clans_competitions_json() const;
    std::string get_client_user_neighborhood_flags_json() const;
    void reset_data();
    void fill_clans_competitions_button(const widget& button) { m_button.fill_clans_competitions_button(button); }
    void on_timer(millis tick) override { m_button.on_timer(tick); }
    void calc_position_competition_panel(const std::vector<widget>& buttons, double spacing)
    {
        m_button.calc_position_competition_panel(buttons, spacing);
    }
    void update_clans_competitions_button() override;
    void show_chest_bank_changed() override;
    void destroy_competitions_button() { m_button.destroy_competitions_button(); }

    bool is_competitions_available_by_version() const { return m_is_competitions_available_by_version; }
    bool is_competition_started() const { return m_data.is_competition_started(); }
    bool is_active() const override { return is_competitions_available_by_version() && is_competition_started(); }

    clans_competitions_data& data() { return m_data; }

    // Rewards of competitions and seasons.

    /// The calculated competitions whose place rewards wait, as their keys; nothing without player entries.
    std::optional<std::vector<std::string>> check_need_take_rewards_for_competitions() const;
    /// The active competition's number to the extra rewards that its reached thresholds release.
    std::map<std::int64_t, std::vector<extra_reward>> get_available_extra_rewards() const;
    /// 1-based positions of the season's steps that have user rewards.
    std::set<std::int64_t> get_all_user_rewards_for_season(const std::optional<std::string>& season) const;
    reward_set get_all_season_rating_rewards(const std::optional<std::string>& season) const;
    due_season_map check_need_take_rewards_for_season_list(const std::vector<std::string>& seasons) const;
    /// Every season of the document but the current one.
    due_season_map check_need_take_rewards_for_seasons() const;
    due_season_map check_need_take_rewards_for_current_season() const;
    void check_and_send_get_extra_rewards_for_comp();
    /// Whether the rules of a command that the game sends by itself would take it here and now.
    bool is_taken_here(const vorn_command& command);
    /// After each server response: extra, place and past seasons' rewards, while a new calculation asks for it.
    void check_and_send_get_rewards_commands();
    /// Takes those rewards of the current season for the own clan.
    void take_season_rewards(const std::vector<std::int64_t>& list, callback on_complete = {}, callback on_error = {});
    void append_leave_neighborhood_callbacks() override;
    void call_leave_neighborhood_callbacks() override;

    std::vector<json_value> get_season_rewards_completed(const std::string& season) const;
    std::vector<json_value> get_season_holded_rewards(const std::string& season) const;
    void set_season_rewards_completed(const std::string& season, const std::vector<json_value>& list);
    void set_season_holded_rewards(const std::string& season, const std::vector<json_value>& list);
    void set_season_reward_lists(
        const std::string& season, const std::vector<json_value>& held, const std::vector<json_value>& completed);
    std::optional<bool> get_competition_extra_rewarded(const std::string& cn_number) const;
    void set_competition_extra_rewarded(const std::string& cn_number, bool extra_rewarded);
    void remove_competitions_data(const std::vector<std::string>& cn_numbers);
    std::optional<std::string> get_person_for_season(const std::optional<std::string>& season) const;
    std::string get_person_for_current_season() const;
    std::string get_person_for_competitions_of_neighborhoods() const;

    // Seasons, the running competition and its participants.

    const std::vector<clans_season_config>* get_seasons_config() const;
    millis get_competition_approximate_duration() const;
    std::optional<int> get_current_season_num() const;
    const clans_season_config* get_current_seasons_config() const;
    std::optional<bool> is_first_competition_in_season() const;
    std::optional<bool> is_last_competition_in_season() const;
    /// Null for a season that is missing or not configured.
    const std::vector<season_reward_step>* get_season_rewards(const std::optional<std::string>& season) const;
    std::string get_season_name() const;
    std::optional<std::string> get_season_icon() const;
    std::optional<std::string> get_icon_for_season(const std::optional<std::string>& season) const;
    std::string get_season_gui_icon() const;
    std::string get_season_rewards_icon() const;
    std::vector<json_value> get_seasons() const { return m_data.get_seasons(); }
    double get_season_rating(
        const std::optional<std::string>& neighborhood_id, const std::optional<std::string>& season) const;
    bool is_season_complete() const;
    bool is_multiply_scores_action_enabled() const;
    /// Server seconds; 0 when the season counts as complete.
    double get_seasons_end_date() const;

    std::optional<competition_info> get_active_competition_info(bool not_only_active = false) const;
    std::optional<json_value> get_competition_state_info() const;
    static bool check_competition_is_over(const std::optional<competition_info>& competition);
    static bool is_competition_calculated(const std::optional<competition_info>& competition);
    std::optional<own_participant_info> get_own_participant_info_in_competition(
        const std::optional<std::string>& cn_number) const;
    /// A member's id to their standing; without an id, the own clan's.
    neighborhood::participants_info get_participants_for_active_competition_info(
        std::optional<std::string_view> clan_id = {}) const override;
    double get_state_current_competition_rating_exp(const neighborhood::neighborhood_info& record) const override;
    void update_clan_rating_exp(amount delta, std::string_view user_id) override;

    // Tops.

    void get_top_data(top_callbacks<group_top> callbacks) { m_data.get_top_data(std::move(callbacks)); }
    const group_top& held_top_data() const { return m_data.held_top_data(); }
    std::optional<world_top> get_common_top_data(top_callbacks<world_top> callbacks)
    {
        return m_data.get_common_top_data(std::move(callbacks));
    }
    void get_common_top_place_data(const std::string& clan_id, place_callbacks callbacks)
    {
        m_data.get_common_top_place_data(clan_id, std::move(callbacks));
    }
    std::optional<world_top> get_season_top_data(top_callbacks<world_top> callbacks)
    {
        return m_data.get_season_top_data(get_last_actual_season_competion_numer(), std::move(callbacks));
    }
    void get_season_top_place_data(const std::string& clan_id, place_callbacks callbacks);
    std::optional<std::string> get_last_actual_season_competion_numer() const;

    // Unique-emblem client flags.

    const name_map<client_flag_config>* get_user_client_flags_config() const;
    client_flags get_client_user_neighborhood_flags(std::string_view clan_id) const
    {
        return m_data.get_client_user_neighborhood_flags(clan_id);
    }
    const client_flags_list& get_client_user_neighborhood_flags_list() const
    {
        return m_data.get_client_user_neighborhood_flags_list();
    }
    std::optional<client_flags> get_own_client_user_neighborhood_flags() const;
    /// The flags that the clan's emblems won since the player joined still need, which the player's role may set.
    std::set<std::string> get_won_emblem_flags_to_create() const;
    /// The value that the manager itself sends for the flag now, or none when it sends none: a won emblem's new flag
    /// is unseen ("0") for one who may edit the clan and seen ("1") for the others, and an unseen one becomes seen.
    std::optional<std::string> get_client_flag_value_to_send(std::string_view flag_name) const;
    void set_client_user_neighborhood_flags(std::string_view clan_id, std::optional<client_flags> flags);
    void set_own_client_user_neighborhood_flags(std::optional<client_flags> flags);
    bool is_unique_emblem_item_shown(std::string_view id) const override;
    bool set_unique_emblem_shown(std::string_view id) override;
    bool have_any_inique_emeblem_to_show() const override;

    // The HUD button.

    bool need_show_clans_competitions_button() const;
    void show_competition_button() { m_button.show(); }
    void hide_competition_button() { m_button.hide(); }
    clans_competitions_button& button() { return m_button; }

    void notify_callback(const notification& event) override;

    /// The items of a reward message go into the storage once: its local command takes the message's rewards, which
    /// come back when the command fails.
    bool take_announced_rewards(std::string_view rewards);

private:
    neighborhood::neighborhood_manager* validate_neighborhood_manager() const;
    void parse_competitions_data(const state_node& state, bool response);
    void parse_messages(const state_node& state);
    void take_competition_rewards(
        const std::optional<std::vector<std::string>>& list, callback on_complete = {}, callback on_error = {});
    void take_season_rewards(const std::optional<std::string>& season, const std::vector<std::int64_t>& list,
        const std::string& clan_id, callback on_complete, callback on_error);
    /// What the game takes by itself of a season for the clan, with the season's window after it: only where its
    /// rules would take it, so that a take that another has made already does not go again.
    void take_due_season_rewards(
        const std::string& season, const std::vector<std::int64_t>& list, const std::string& clan_id, double rating);

    // The flags' configuration maps, made on first use.
    using flag_data_map = name_map<std::vector<std::string>>;
    const flag_data_map& get_user_client_flags_map() const;
    const name_map<std::vector<int>>& get_user_client_roles_map() const;
    bool can_flags_to_update(std::string_view flag_name) const;
    flag_data_map get_not_shown_unique_emblems_data() const;
    void on_client_flag_updated() const;
    void try_update_unique_emblem_notifications();
    std::vector<std::string> unique_emblem_tags(std::string_view item_id) const;

    mutable clans_competitions_data m_data;
    clans_competitions_button m_button{*this};
    bool m_initialized = false;
    bool m_is_competitions_available_by_version = false;
    std::vector<callback> m_leave_neighborhood_callbacks;
    kept_record<std::vector<std::string>> m_announced_rewards{"the clan rewards announced"};
    mutable neighborhood::neighborhood_manager* m_neighborhood_manager = nullptr;
    mutable flag_data_map m_user_client_flags_map;
    mutable name_map<std::vector<int>> m_user_client_require_roles_map;
};

/// `merge_tables_function` of the reward messages: numbers are added, a text replaces only when not empty.
void merge_tables_function(name_map<amount>& to, json_view items);

} // namespace city::clans_competitions
