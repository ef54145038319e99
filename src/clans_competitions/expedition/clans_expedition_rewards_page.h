#pragma once

#include "clans_competitions/expedition/clans_expedition_page_host.h"
#include "competitions/event_parts/rank_ladder_strip.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct exchange_points_settings;
struct vorn_quest;
} // namespace city

namespace city::clans_competitions {

/// The expedition's ladder of clan rewards, taken step by step, and the area in which members invest the event
/// currency into the clan's total.
class clans_expedition_rewards_page {
public:
    /// What the player may do here, decided once when the page starts.
    enum user_states { active_neighborhood = 1, inactive_neighborhood = 2, not_neighborhood = 3 };

    explicit clans_expedition_rewards_page(clans_expedition_page_host& host);

    /// The page's widget, also when it stops early.
    widget init_rewards_page(std::string_view tag, vorn_quest_id event_id, callback update_callback);
    /// The number of waiting rewards on the window's first tab.
    void clans_expedition_rewards_update() const;
    int get_not_taken_rewards() const;
    void rewards_notify_callback(const notification&) {}
    void on_rewards_page_timer(millis tick, vorn_quest_id event_id);

    int user_reward_pos() const { return m_strip.position(); }
    double user_points() const { return m_user_points; }
    int step_count() const { return static_cast<int>(m_strip.ladder().size()); }

private:
    std::shared_ptr<competitions::rank_ladder> fill_reward_vector() const;
    void update();
    void init_score_container();
    void check_and_update_score_container();
    void init_button();
    void check_total_label_and_button_state();
    /// Sends one investment: `max_points_for_exchange` exchanges, which take what the button shows.
    void invest();
    void on_unactive_enclose_button() const;
    void build_emblem() const;
    std::string get_currency_icon() const;
    std::string get_string_with_room(std::string_view key, std::string_view fallback) const;
    std::int64_t get_quest_remaining_time() const;
    std::int64_t get_join_remaining_time() const;
    double current_points() const;
    bool has_expedition_data() const;
    bool shows_owner_in_top() const;

    clans_expedition_page_host& m_host;
    widget m_page;
    callback m_update_callback;
    vorn_quest_id m_event_id = 0;
    vorn_quest_id m_competition_id = 0;
    const exchange_points_settings* m_exchange = nullptr;
    std::optional<millis> m_new_members_queue_min_remaining_time;
    std::vector<const vorn_quest*> m_reward_quests;
    double m_user_points = 0;
    user_states m_user_state = not_neighborhood;
    bool m_expired_state = false;
    bool m_allow_join_state = false;
    bool m_congratulations_state = false;
    bool m_enclose_button_temp_blocked = false;
    competitions::rank_ladder_strip m_strip;
    widget m_score_area;
    widget m_locker_area;
};

} // namespace city::clans_competitions
