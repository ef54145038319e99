#pragma once

#include "clans_competitions/clans_competitions_cache.h"

namespace city {
class state_node;
struct clans_season_config;
} // namespace city

namespace city::neighborhood {
struct neighborhood_info;
}

namespace city::clans_competitions {

/// The one door to the clan competitions state: which competition is active and which season is current, the
/// player's entries, the flags, and the four tops with their freshness and fallbacks.
class clans_competitions_data {
public:
    /// Empties the cache and forgets the emblem types.
    void reset_data();
    /// A game state replaces the document; a response is merged into it.
    void parse_competition_data(const state_node& state, bool response);
    void reset_top_data() { m_cache.reset_top_data(); }
    /// The group top held in memory, as a node beside the saved state's (`state_handler::hold`).
    void hold_top(state_node& held) const;
    void set_competition_data(competitions_data data);
    const competitions_data& get_competitions_data() const { return m_cache.get_competitions_data(); }
    bool is_competition_started() const;
    bool get_need_check_rewards_to_take() const { return m_need_check_rewards_to_take; }
    void set_need_check_rewards_to_take(bool value) { m_need_check_rewards_to_take = value; }
    std::optional<std::string> get_last_calculated_state() const { return m_cache.get_last_calculated_state(); }
    std::optional<std::string> get_file_revision() const { return m_cache.get_file_revision(); }

    // Competitions.

    /// The running one, else the highest calculated one; as its key.
    std::optional<std::string> get_active_competition_number() const;
    std::optional<competition_info> get_competition_info(const std::string& cn_number, bool not_only_active) const;
    std::optional<competition_info> get_active_competition_info(bool not_only_active = false) const;
    /// The `states` entry of the active competition.
    std::optional<json_value> get_competition_state_info() const;
    double get_state_current_competition_rating_exp(const neighborhood::neighborhood_info* neighborhood_info) const;
    void update_clan_rating_exp(const std::optional<std::string>& neighborhood_id,
        const std::optional<std::string>& comp_id, std::optional<double> rating_exp_delta,
        const std::optional<std::string>& user_id);

    // The player's entries.

    /// An empty object when there is none.
    json_value get_competition_user_data(const std::string& cn_number) const;
    void set_competition_user_data(const std::string& cn_number, json_value user_data);
    void remove_competitions_data(const std::vector<std::string>& cn_numbers);
    std::optional<bool> get_competition_extra_rewarded(const std::string& cn_number) const;
    void set_competition_extra_rewarded(const std::string& cn_number, bool extra_rewarded_flag);

    // Seasons.

    std::optional<season_info> get_current_season_info() const;
    std::optional<int> get_current_season_num() const;
    std::optional<bool> is_first_competition_in_season() const;
    std::optional<bool> is_last_competition_in_season() const;
    double get_season_rating(
        const std::optional<std::string>& neighborhood_id, const std::optional<std::string>& cn_season) const;
    std::vector<json_value> get_seasons() const;
    std::vector<json_value> get_season_holded_rewards(const std::string& season_number) const;
    std::vector<json_value> get_season_rewards_completed(const std::string& season_number) const;
    void set_season_holded_rewards(const std::string& season_number, const std::vector<json_value>& rewards);
    void set_season_rewards_completed(const std::string& season_number, const std::vector<json_value>& rewards);
    /// Both lists in one change.
    void set_season_reward_lists(const std::string& season_number, const std::vector<json_value>& held,
        const std::vector<json_value>& completed);
    /// The player's records of every season, none while the document holds none; to be put back as they were.
    std::optional<json_value> get_season_users() const;
    void set_season_users(const std::optional<json_value>& records);
    std::vector<std::int64_t> get_season_clan_ids(const std::string& season_number) const;
    std::vector<json_value> get_season_clan_competition_numbers(
        const std::string& season_number, std::int64_t clan_id) const;
    std::vector<json_value> get_season_ratings_rewards(
        const std::string& season_number, const std::string& clan_id, const std::string& competition_id) const;

    // Client flags and emblems.

    client_flags get_client_user_neighborhood_flags(std::string_view neighborhood_id) const;
    const client_flags_list& get_client_user_neighborhood_flags_list() const
    {
        return m_cache.get_cached_client_user_neighborhood_flags_list();
    }
    client_flags get_own_client_user_neighborhood_flags() const;
    void set_client_user_neighborhood_flags(std::string_view neighborhood_id, std::optional<client_flags> flags_list);
    void try_update_cached_client_user_neighborhood_flags(client_flags_list flags);
    /// Every clan's flags, as a failed command found them.
    void replace_client_user_neighborhood_flags(client_flags_list flags)
    {
        m_cache.try_update_cached_client_user_neighborhood_flags(std::move(flags), true);
    }
    /// "" for an item that no unique emblem type lists.
    std::string get_emblem_type(std::string_view unique_emblem_item_id);

    // Tops. Each answers through the callbacks, on a later turn when it has to ask.

    void get_top_data(top_callbacks<group_top> dialog_callbacks);
    /// The group top as held, fresh or not; it asks for nothing.
    const group_top& held_top_data() const { return m_cache.get_top_data(); }
    std::optional<world_top> get_common_top_data(top_callbacks<world_top> dialog_callbacks);
    void get_common_top_place_data(const std::string& neighborhood_id, place_callbacks dialog_callbacks);
    std::optional<world_top> get_season_top_data(const std::optional<std::string>& last_actual_season_competion_numer,
        top_callbacks<world_top> dialog_callbacks);
    void get_season_top_place_data(
        const std::string& neighborhood_id, const std::string& season_number, place_callbacks dialog_callbacks);

private:
    /// The group top comes back as it is now when what is under way is taken back.
    /// After a take-back, a run again or a change from outside, what shows the competitions follows them.
    static void announce_change();
    void send_get_top_request(const competition_info& active, top_callbacks<group_top> dialog_callbacks);
    void request_top_page(
        const competition_info& active, std::string offset, std::shared_ptr<top_callbacks<group_top>> dialog_callbacks);
    void on_top_page(const competition_info& active, json_view reply, bool first_page,
        const std::shared_ptr<top_callbacks<group_top>>& dialog_callbacks);
    void end_top_exchange(const std::shared_ptr<top_callbacks<group_top>>& dialog_callbacks, bool with_data);
    static void update_own_top(const competition_info& active, group_top& top);
    void send_get_common_top_request(const std::string& state, const std::optional<std::string>& revision,
        top_callbacks<world_top> dialog_callbacks, bool season);
    std::optional<world_top> get_file_top(
        const std::optional<std::string>& state, top_callbacks<world_top> callbacks, bool season);
    void store_top(const std::string& state, world_top top, bool season);
    /// Changes the document as a local change: forced.
    void change(const std::function<void(json_value& document)>& edit);
    /// Changes the season's entry of the player's season records, made when missing.
    void change_season_entry(const std::string& season_number, const std::function<void(json_value& entry)>& edit);

    clans_competitions_cache m_cache;
    std::optional<name_map<std::string>> m_emblems_type_map;
    bool m_get_top_request_in_process = false;
    bool m_need_check_rewards_to_take = true;
    std::optional<std::string> m_last_competitions_calculated_state;
};

} // namespace city::clans_competitions
