#pragma once

#include "engine/notifications.h"
#include "engine/quests/quest.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace city {

class widget;

/// What the engine tells and asks the game's competition manager.
class competition_scripting_hooks {
public:
    virtual ~competition_scripting_hooks() = default;

    // The game state.

    /// The attributes of the country node that hold the player's standings, read in this order.
    virtual std::string_view get_competitions_attribute_name() const = 0;
    virtual std::string_view get_group_competitions_attribute_name() const = 0;
    virtual std::string_view get_neighborhood_competitions_attribute_name() const = 0;
    /// An attribute name that is not a clan one stands for "competitions".
    virtual void parse_competitions(std::string_view json_text, std::string_view attribute_name) = 0;
    virtual void update_competitions(std::string_view json_text, std::string_view attribute_name) = 0;
    virtual void parse_competition_actions(std::string_view json_text) = 0;
    virtual void set_competition_link_quest_data(vorn_quest_id main_event_id, vorn_quest_id competition_event_id) = 0;
    virtual void clear_competition_data() = 0;
    /// Empty without a clan competition.
    virtual std::string get_group_competitions_json() const = 0;

    virtual void on_notify(const notification& event) = 0;
    /// Counts points that a command's rules earn, in records that a refusal takes back with the rest of the command.
    virtual void add_competition_points(vorn_quest_id competition_id, amount competition_points) = 0;
    /// Asks for a top that has not been asked for yet.
    virtual void update_competition_top_place(vorn_quest_id competition_id) = 0;

    // The HUD's competition button. Times are in seconds.

    virtual bool need_show_competition_button(vorn_quest_id competition_id) const = 0;
    virtual std::string get_competition_icon(vorn_quest_id competition_id) const = 0;
    virtual std::int64_t get_competition_active_time(vorn_quest_id competition_id) const = 0;
    virtual std::int64_t get_competition_action_time(vorn_quest_id competition_id) const = 0;
    virtual void change_competition_timer_bg_image(const widget& timer, vorn_quest_id competition_id) const = 0;
    virtual bool is_need_update_competition_booster_bg(int no_taken_rewards_count) const = 0;
    virtual void update_competition_booster_bg(const widget& booster_bg, vorn_quest_id competition_id) const = 0;
};

} // namespace city
