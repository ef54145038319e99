#pragma once

#include "neighborhood/chest_bank/chest_bank_cache.h"
#include "neighborhood/chest_bank/chest_bank_commands.h"
#include "neighborhood/records/order_slot.h"
#include "support/throttle.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class state_node;
}

namespace city::neighborhood {
class clans_competitions_service;
}

namespace city::chest_bank {

class chest_bank_manager;

/// The rules of the chest bank over its records: the active chest and its course, levels, rewards, who may take
/// them, the points of clan quests, the member list with its refresh, and the timer of the state event.
///
/// A chest is shown `timer_before` seconds before its start (active), earns points from its start to its end (in
/// progress), and stays `auto_complete_time` seconds after its end (finished); then it is deactivated and rewards not
/// yet taken are taken by themselves. Chests are visited in ascending number.
class chest_bank_data {
public:
    static constexpr millis check_period = 300;

    void parse_data(const state_node& state, bool response);
    std::optional<std::string> get_data_json() const;
    void reset_data();
    void reset_user_list_data() { m_cache.reset_user_list_data(); }
    void hold_user_lists(state_node& held) const { m_cache.hold_user_lists(held); }

    /// The whole parse as it is held now.
    chests_data get_chests_data() const { return m_cache.get_chests_data(); }
    const chest_map& get_chests() const { return m_cache.get_chests(); }
    const chest_data_map& get_data() const { return m_cache.get_data(); }
    chest_config get_config() const;
    double get_timer_before() const;
    double get_auto_complete_time() const;

    std::string get_active_chest_number() const;
    std::string get_actual_chest_number() const;
    chest_info get_chest_info(std::string_view number) const;
    chest_info get_active_chest_info() const { return get_chest_info(get_active_chest_number()); }
    chest_info get_actual_chest_info() const { return get_chest_info(get_actual_chest_number()); }
    chest_data get_chest_data_by_number(std::optional<std::string_view> number) const;
    chest_data get_active_chest_data() const { return get_chest_data_by_number(get_active_chest_number()); }
    void set_chest_data_by_number(std::string_view number, std::optional<chest_data> record);
    void set_chest_by_number(std::string_view number, std::optional<chest_info> record);
    void set_active_chest_data(chest_data record);
    /// The chest is taken: it and its record go, and it is not saved again should an answer bring it back.
    void clear_data(std::string_view number);

    // Chest times, in server seconds; -1 when unknown.
    double get_start(const chest_info& info) const;
    double get_end(const chest_info& info) const;
    double get_activation_time(const chest_info& info) const;
    double get_deactivation_time(const chest_info& info) const;

    bool is_active(const chest_info* info) const;
    bool is_chest_started(const chest_info* info) const;
    bool is_chest_completed(const chest_info* info) const;
    bool is_chest_deactivated(const chest_info* info) const;
    bool is_current_chest_active() const;
    bool is_started() const;
    bool is_finished() const;
    bool is_in_progress() const { return is_started() && !is_finished(); }
    bool is_chest_collected(std::string_view number) const;

    double get_time_to_start() const;
    double get_time_to_end() const;
    double get_time_to_autocomplete() const;
    double get_time_to_activate() const;

    /// Of the actual chest without a number.
    std::vector<double> get_levels_list(std::optional<std::string_view> number = {}) const;
    int get_chest_level(std::optional<std::string_view> number = {}) const;
    int get_chest_max_level(std::optional<std::string_view> number = {}) const;
    bool is_chest_max_level(std::optional<std::string_view> number = {}) const;
    int get_active_chest_level(const clan_id& neighborhood_id) const;
    int get_chest_next_level(const clan_id& neighborhood_id) const;
    int get_chest_prev_level(const clan_id& neighborhood_id) const;
    double get_chest_points_to_current_level() const;
    double get_chest_points_to_next_level(const clan_id& neighborhood_id) const;
    /// Nothing when every threshold is reached and there is only one.
    std::optional<double> get_chest_points_to_prev_level(const clan_id& neighborhood_id) const;
    double get_chest_points_to_max_level() const;

    /// Of the active chest without a record.
    std::optional<chest_settings> get_settings(const chest_info* info = nullptr) const;
    std::vector<chest_level_entry> get_rewards(const chest_info* info = nullptr) const;
    /// The rewards of the first `level` levels merged by type; "need_material" becomes the needed material when
    /// `get_real_rewards`, and is left out when none is needed.
    reward_list get_rewards_for_level(int level, const chest_info* info, bool get_real_rewards) const;
    reward_list get_rewards_for_chest_to_take(std::string_view number, bool get_real_rewards) const;

    /// Of the active chest without a number.
    double get_total_points(std::optional<std::string_view> number = {}) const;
    double get_node_points() const;
    double get_active_chest_total_points(const clan_id& neighborhood_id) const;
    /// The same combined total for the chest `number`, whether or not it is the active one.
    double get_chest_total_points(std::string_view number, const clan_id& neighborhood_id) const
    {
        return total_points_of(number, neighborhood_id);
    }
    double get_user_points(const clan_id& neighborhood_id) const;
    void set_total_points(double points, chest_data record);
    void set_user_points(double points);
    void set_total_points_by_number(std::string_view number, double points);
    void set_user_list_cache_expired(std::string_view neighborhood_id, std::string_view number);
    void increment_total_points(double delta, const clan_id& neighborhood_id);
    void increment_user_points(double delta, const clan_id& neighborhood_id);

    double get_real_points_delta_to_increment(double delta, const clan_id& neighborhood_id) const;
    bool can_increment_chest_bank_points() const;
    void increment_chest_points(double delta, const clan_id& neighborhood_id);
    /// The same for the chest `active`, which must be the active one.
    void increment_points_of(std::string_view active, double delta, const clan_id& neighborhood_id);
    /// The clan experience reward of the quest, capped to what the chest can still take; 0 for no quest.
    amount get_quest_chest_bank_exp(
        const std::vector<neighborhood::order_reward>* quest_rewards, const clan_id& neighborhood_id) const;

    bool is_me_enabled_to_current_chest() const;
    static bool is_me_enabled_to_chest(const chest_data& record);
    bool is_me_enabled_to_chest_by_id(std::string_view number) const;
    bool have_chest_points(std::string_view number) const;

    bool can_take_rewards(std::optional<std::string_view> number = {}) const;
    bool can_auto_take_rewards(std::string_view number, chest_bank_manager& manager) const;
    void try_auto_take_rewards(chest_bank_manager* manager) const;

    user_list_data get_user_list_data(const clan_id& neighborhood_id, user_list_callbacks callbacks);
    /// The clan's member list of the active chest as held; null for none.
    const user_list_data* find_user_list_data(const clan_id& neighborhood_id) const
    {
        return m_cache.find_user_list_data(neighborhood_id, get_active_chest_number());
    }

    void on_timer(millis tick);
    void calculate_update_time();
    static void on_chest_data_changed();
    double get_next_update_timestamp() const { return m_next_update_timestamp; }

    void dump() const;

private:
    void send_get_user_list_request(
        std::string_view neighborhood_id, std::string_view number, std::shared_ptr<user_list_callbacks> callbacks);
    const chest_data* find_data(std::string_view number) const;
    const chest_info* find_chest(std::string_view number) const;
    std::string actual_number(std::optional<std::string_view> number) const;
    /// The actual chest when `active` is the active one.
    std::string actual_of(std::string active) const;
    // The rules of the points for the active chest `active`, found once by the caller.
    double total_points_of(std::string_view active, const clan_id& neighborhood_id) const;
    double user_points_of(std::string_view active, const clan_id& neighborhood_id) const;
    double points_delta_of(std::string_view active, double delta, const clan_id& neighborhood_id) const;
    bool can_increment_points_of(std::string_view active) const;
    static double now();

    chest_bank_cache m_cache;
    /// The chests taken by this game, in the order taken: a record of the journal beside the chests.
    kept_record<std::vector<std::string>> m_collected_chests{std::string(chest_bank_cache::record_name)};
    double m_next_update_timestamp = -1;
    tick_counter m_next_tick{check_period};
    neighborhood::clans_competitions_service* m_competitions = nullptr;
    chest_bank_commands::user_list_request m_requests;
};

} // namespace city::chest_bank
