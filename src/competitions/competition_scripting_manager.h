#pragma once

#include "competitions/competition_data.h"
#include "competitions/competition_http_service_util.h"
#include "competitions/manager/competition_actions.h"
#include "competitions/manager/local_points.h"
#include "engine/competitions/competition_scripting_hooks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace city::competitions {

class slot_renewal;

/// Both come with the competition's id.
constexpr event_name competition_top_received_event{
    "competition_manager_provider_id", "competition_top_received_event"};
constexpr event_name competition_top_place_achived{"competition_manager_provider_id", "competition_top_place_achived"};

/// The player's standing in every running rating competition: five slots, each with its top.
class competition_scripting_manager final : public competition_scripting_hooks {
public:
    // The slots. Each getter hands out the record itself, or null.

    competition_slot get_military_competition_data() const { return m_military; }
    competition_slot get_railway_competition_data() const { return m_railway; }
    /// The contest slot, which all event competitions share.
    competition_slot get_factories_competition_data() const { return m_factories; }
    competition_slot get_group_competition_data() const { return m_group; }
    /// The group slot when that is its current competition, else the neighborhood slot.
    competition_slot get_clans_expedition_data(vorn_quest_id competition_id) const;
    /// The competitions in which a clan expedition can run: those of the group and the neighborhood slots.
    std::vector<vorn_quest_id> get_clans_expedition_ids() const;
    /// The slot that lists the competition; never the neighborhood slot.
    competition_slot get_competition_data(vorn_quest_id competition_id) const;
    /// The slot that a reward quest belongs to.
    competition_slot get_competition_data_by_quest(const vorn_quest& quest) const;

    const competition_link_quest_data& get_competition_link_quest_data() const { return m_link; }
    competition_network_type_error get_competition_network_error() const { return m_network_error; }

    // One competition. Times are in seconds, and never below 0.

    bool find_competition(vorn_quest_id competition_id) const { return find_entry(competition_id) != nullptr; }
    amount get_group_rating(vorn_quest_id competition_id) const;
    int get_league(vorn_quest_id competition_id) const;
    int get_competition_place(vorn_quest_id competition_id) const;
    bool is_calculated(vorn_quest_id competition_id) const;
    /// Until its results are no longer shown.
    std::int64_t get_competition_remaining_time(vorn_quest_id competition_id) const;
    /// Until it ends.
    std::int64_t get_competition_active_time(vorn_quest_id competition_id) const override;
    bool is_valid_room(vorn_quest_id competition_id) const;
    bool need_send_top_request(vorn_quest_id competition_id) const;
    bool need_show_competition_button(vorn_quest_id competition_id) const override;

    // Points that the server has not counted yet. They count only once the top has arrived.

    void add_competition_points(vorn_quest_id competition_id, amount competition_points) override;
    /// Moves the player in the military top. The caller marks the passed rows.
    void inc_military_competition_data_rating(amount military_points);

    // Point multipliers.

    /// 1 while no action runs.
    double get_competition_actions_coefficient(vorn_quest_id competition_id) const;
    /// The same record for as long as it runs, else null.
    competition_actions::action_ptr get_active_action(vorn_quest_id id) const { return m_actions.find_running(id); }
    const competition_actions::table& get_competition_actions_data() const { return m_actions.all(); }

    // For the engine.

    std::string_view get_competitions_attribute_name() const override { return competitions_attribute; }
    std::string_view get_group_competitions_attribute_name() const override { return group_competitions_attribute; }
    std::string_view get_neighborhood_competitions_attribute_name() const override
    {
        return neighborhood_competitions_attribute;
    }
    void parse_competitions(std::string_view json_text, std::string_view attribute_name) override;
    void update_competitions(std::string_view json_text, std::string_view attribute_name) override;
    void parse_competition_actions(std::string_view json_text) override { m_actions.parse(json_text); }
    void set_competition_link_quest_data(vorn_quest_id main_event_id, vorn_quest_id competition_event_id) override;
    void clear_competition_data() override;
    std::string get_group_competitions_json() const override;
    void on_notify(const notification& event) override;
    void update_competition_top_place(vorn_quest_id competition_id) override;
    std::string get_competition_icon(vorn_quest_id competition_id) const override;
    std::int64_t get_competition_action_time(vorn_quest_id competition_id) const override;
    void change_competition_timer_bg_image(const widget& timer, vorn_quest_id competition_id) const override;
    bool is_need_update_competition_booster_bg(int /*no_taken_rewards_count*/) const override { return true; }
    void update_competition_booster_bg(const widget& booster_bg, vorn_quest_id competition_id) const override;

private:
    const competition_entry* find_entry(vorn_quest_id competition_id) const;
    /// The slot whose current competition it is.
    competition_slot find_current(vorn_quest_id competition_id) const;
    bool is_open_here(const vorn_quest& quest) const;

    bool parse_clan_attribute(json_view standings, std::string_view attribute_name);
    void parse_factories_slot(json_view standings);
    void update_standing(json_view standing, slot_renewal& renewal);
    void update_competition_link_quest_data(json_view standings);

    void get_competition_top_place(const competition_slot& record);
    void on_competition_top_place_success(std::string_view reply_text, const competition_slot& record);

    competition_slot m_military;
    competition_slot m_railway;
    competition_slot m_factories;
    competition_slot m_group;
    competition_slot m_neighborhood;
    competition_link_quest_data m_link;
    competition_actions m_actions;
    local_points m_local_points;
    competition_network_type_error m_network_error = e_waiting_for_data;
};

competition_scripting_manager& competition_scripting();

} // namespace city::competitions
