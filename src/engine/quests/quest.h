#pragma once

#include "engine/model/object_info.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The records of the quests processor. Members have the names of the city data (docs/data.md), and a feature reads
/// more of them through a facet. The records last as long as the engine: a new state only changes their progress.
namespace city {

class goals_controller;

/// The end date of a quest without a time limit.
constexpr std::int64_t end_date_max_value = std::numeric_limits<std::int32_t>::max();

struct goal_progress {
    amount progress = 0;
    bool is_ready = false;    ///< Reached, and waiting to be claimed.
    bool is_complete = false; ///< Claimed, or reached when it needs no claim.

    bool operator==(const goal_progress&) const = default;
};

/// Counts the quest event "object_klass:object_action", or follows the room resource `resource`.
struct vorn_quest_goal : with_facets, goal_progress {
    explicit vorn_quest_goal(json_view source);

    bool is_reached() const { return is_ready || is_complete; }

    std::string object_klass;
    std::string object_action;
    std::string object_type;
    std::string resource;
    std::optional<amount> limit;
    amount count = 1;
    amount unlock_cost = 0;
    bool complete_all_ready = false; ///< Claiming it completes every other goal too.

    std::string description;
    std::string ext_description;
    std::string icon_path;
    std::string person;
    std::string request_name;
    std::string url;
    vorn_quest_id quest_id = 0;
    std::vector<int> rooms;
    /// The script that fills the goal's cell in the quest window, and the quest tag of the object that it is about.
    std::string cell_script;
    std::string object_quest_tag;
};

/// Where a quest's marker stands on the world map: a spot of a room's field.
struct quest_marker_position {
    vorn_quest_id quest_id = 0;
    int room = 0;
    double bubble_field_x = 0;
    double bubble_field_y = 0;
    double field_x = 0;
    double field_y = 0;
};

/// How a quest is presented.
struct quest_field_updates : with_facets {
    explicit quest_field_updates(json_view source);

    std::string window_type;
    std::string event_type;
    int gui_position = 0;
    bool skip_goal_dialog = false;
    int goal_for_action = 0;
    std::optional<vorn_quest_id> competition_parent_link_quest_id;
    name_map<std::string> custom_options;
    /// "marker_positions".
    std::vector<quest_marker_position> marker_positions;

    const std::vector<quest_marker_position>& get_marker_positions_vector_type() const { return marker_positions; }
};

struct quest_progress {
    bool started = false;     ///< Stays set once the quest is completed.
    bool quest_ready = false; ///< Every goal is complete, and the reward waits.
    bool completed = false;
    bool rewarded = false;
    bool expired = false;
    std::int64_t end_date_time = end_date_max_value; ///< In server seconds.
    std::int64_t completed_at_time = 0;              ///< In server seconds; 0 when it is not known.
    std::int64_t started_at_time = 0;                ///< In server seconds; 0 when it is not known.

    bool operator==(const quest_progress&) const = default;
};

struct vorn_quest : with_facets, quest_progress {
    vorn_quest(vorn_quest_id id, json_view source);

    bool is_active() const { return started && !completed && !expired; }
    std::int64_t get_end_date() const { return end_date_time; }
    const vorn_quest_goal* get_goal(std::int64_t index) const;
    amount total_progress() const;
    amount total_count() const;

    vorn_quest_id id;
    std::string internal_name;
    std::string quest_type;
    std::string name;
    std::string description;
    std::string image;
    std::string person;
    std::string request_key;
    std::string final_reward;

    std::deque<vorn_quest_goal> goals;
    drop_actions rewards;      ///< The action "complete".
    drop_actions goal_rewards; ///< "complete_" and a goal's index. The goals of a quest that has any must be claimed.
    std::optional<quest_field_updates> field_updates;

    std::string event; ///< The name of the event that it belongs to.
    std::int64_t event_id = 0;
    std::string quest_group;
    std::optional<int> complete_order;
    double sort_order = 0;
    amount points = 0;
    std::vector<int> accessible_rooms;
    bool hidden = false;
    bool show_no_countdown = false;

    /// It starts by itself at that level, once the quests of `after` are completed.
    bool auto_start = false;
    int level = 0;
    std::vector<vorn_quest_id> after;
    /// Otherwise a ready quest waits for its command or for `end_non_auto_complete_quest`.
    bool auto_complete = true;
    std::int64_t lifetime = 0; ///< In seconds; 0 is for ever.
    bool active_after_lifetime = false;
    std::int64_t complete_badges_time = 0;
    std::vector<std::string> unlocks; ///< Unlockers that its completion sets.

    // Its cell in the quest list and its windows (engine/quests/quest_windows.h).
    std::string list_cell;
    std::string window_name;
    std::string reward_window_name;
};

struct vorn_quest_event : with_facets {
    vorn_quest_event(std::string name, json_view source);

    vorn_quest_id get_main_event_quest_id() const { return quest_event_base ? quest_event_base->id : 0; }
    /// The first quest of the event, its base aside, that is active, else the first that is not completed; 0 when all
    /// are.
    vorn_quest_id next_available_quest_id() const;

    std::string name;
    const vorn_quest* quest_event_base = nullptr;
    std::vector<const vorn_quest*> quests_list; ///< The base quest included.
    std::string point_type;
    std::string booster_item;
    amount max_group_score_points = 0;
};

/// A ladder of quests, such as the military ranks.
struct vorn_achievement {
    std::string name;
    std::vector<const vorn_quest*> quests_list;
};

namespace quest_api {

/// What a quest that shows no countdown ("show_no_countdown") answers.
constexpr std::int64_t no_countdown_time = std::numeric_limits<std::int64_t>::max();

/// Seconds to its end date, never below 0; -1 for a quest whose end date is 0 (it has none), and `no_countdown_time`.
std::int64_t get_quest_remaining_time(const vorn_quest& quest);
/// A goals controller of the quest; null when there is no such quest.
std::shared_ptr<goals_controller> create_quest_golas_controller(vorn_quest_id id);

} // namespace quest_api
} // namespace city
