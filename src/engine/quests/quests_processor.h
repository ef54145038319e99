#pragma once

#include "engine/commands/local_state.h"
#include "engine/model/kept_record.h"
#include "engine/model/state_node.h"
#include "engine/quests/quest.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace city {

class command_processor;

class city_data;

/// The quests, events and achievements of the city data, and the player's progress in them. Look-ups give null for what
/// does not exist. Each quest's progress is a record of the journal, kept one quest at a time: what a refused command
/// did to a quest is undone, and is never announced, unless an answer has brought the quest anew since. What changes
/// a quest outside a command (a window, the turn) lands through `command_processor::land_outside`.
///
/// The notifications (engine/events.h) carry the quest's id, and come on the turn after the change.
/// The kind of a goals' command's "goal": a position among the goals of the quest under way that "quest_id" names.
constexpr auto quest_goal_kind = "quest_goal_index";

class quest_service {
public:
    explicit quest_service(const city_data& data);

    const vorn_quest* get_quest_by(vorn_quest_id id) const;
    /// The quest of that id where it is active (`vorn_quest::is_active`); null for any other. A command's
    /// "quest_id=ID:active_quest" and the rules that act on an active quest share it.
    const vorn_quest* find_active_quest(vorn_quest_id id) const;
    const quest_field_updates* get_quest_field_updates(vorn_quest_id id) const;
    const vorn_quest_event* get_event_by_name(std::string_view name) const;
    /// The event whose base quest has that id.
    const vorn_quest_event* get_event_by_id(vorn_quest_id id) const;
    /// The player has its level, and the quests that it comes after are completed.
    bool check_requires(const vorn_quest& quest) const;
    /// It is the base of an event.
    bool is_main_event_quest(const vorn_quest& quest) const;
    const vorn_achievement* get_achivement(std::string_view name) const;
    const vorn_quest* get_achivement_quest(std::string_view achievement, vorn_quest_id id) const;
    /// The quest of any achievement that has the name among its `unlocks`.
    const vorn_quest* get_achivement_by_unlock(std::string_view unlock) const;
    /// Active and not hidden. Both lists are in id order.
    std::vector<vorn_quest_id> get_visible_quests() const;
    /// Started and neither completed nor expired, hidden ones too; in id order.
    std::vector<vorn_quest_id> get_active_quests() const;
    std::vector<vorn_quest_id> get_complited_quests() const;
    game_object* find_object_on_field_by_quest_tag(std::string_view tag) const;

    /// Counts towards the goals of the active quests; a line "quest_event ID COUNT" of the transcript.
    void fire_event(std::string_view event_id, amount count = 1);
    /// Starts and expires quests, and sends the completion of those that are done. Also runs every turn.
    void update();

    /// "quest_complete": completes a ready quest and pays for it, once however often it is asked.
    vorn_command create_quest_complete_command(const vorn_quest& quest) const;
    /// Its completion would pass the rules: the quest is known, and ready or completed already. Any other completion is
    /// refused, and a caller that makes none for it has nothing to show for it.
    bool accepts_completion(const vorn_quest& quest) const;
    /// "quest_goal_complete": claims the goals at these 0-based indices and pays for them.
    vorn_command create_quest_goal_complete_command(
        const vorn_quest& quest, const std::vector<int>& goal_indices) const;
    /// Marks a ready quest completed at once; the next update sees to its reward, if nobody has.
    void end_non_auto_complete_quest(vorn_quest_id id);
    /// Does nothing for a quest that has been started before.
    void start_quest(vorn_quest_id id);
    /// Also makes a quest without goals ready, which it never is by itself.
    void force_start(vorn_quest_id id);
    /// For what the player buys. The quest, and the goal, must exist.
    void reach_goal(vorn_quest_id id, std::int64_t goal_index);
    void extend_lifetime(vorn_quest_id id, int seconds);
    /// The run that a command's local processing gives the quest, in server seconds. Undone when the command fails.
    void set_local_progress(vorn_quest_id id, const quest_progress& progress);
    /// For a restarted event: the quest keeps its run and loses its goals and its reward.
    void reset_quest_by_id(vorn_quest_id id);
    /// The player's progress in the quest is forgotten, as if it had never started.
    void remove_quest_by_id(vorn_quest_id id);

    /// What the quest's final window shows in place of the quest's own rewards.
    void set_custom_show_rewards(vorn_quest_id id, item_amounts rewards);
    item_amounts get_show_rewards(const vorn_quest& quest) const;

    /// For tests and scenarios: the "quests", "events" and "achievements" of a document like a city data file. A name
    /// or id that is taken is an error.
    void add_definitions(json_value document);

    /// For the engine: the state handler and the native commands.
    void attach();

private:
    void count_event(std::string_view event_id, amount count);
    void add_quests(json_view section);
    void add_events(json_view section);
    void add_achievements(json_view section);
    const vorn_quest& defined_quest(vorn_quest_id id) const;
    std::vector<vorn_quest_id> quests_where(bool (*test)(const vorn_quest&)) const;
    /// The kinds of the quests that a command's "quest_id" names.
    void add_key_kinds(command_processor& commands);
    /// Ids that name no quest of a kind, for a check that tries them: none, one past the last, and a few of the
    /// quests that pass the test.
    std::vector<std::string> other_quest_ids(bool (*test)(const vorn_quest&)) const;

    void reset_data();
    void parse_quests(const state_node& state);
    void save_quests(state_node& country) const;

    /// What a quest's record holds: its progress and its goals', and whether its completion has been asked for.
    struct quest_run {
        quest_progress progress;
        std::vector<goal_progress> goals;
        bool completion_requested = false;

        bool operator==(const quest_run&) const = default;
    };
    /// The quest to change: its record is kept first.
    vorn_quest& change(vorn_quest& quest, code_place where = {});
    void start(vorn_quest& quest);

    bool is_due(const vorn_quest& quest) const;
    void update(vorn_quest& quest);
    bool can_start(const vorn_quest& quest) const;
    bool expires(const vorn_quest& quest) const;
    std::optional<amount> followed_progress(const vorn_quest& quest, const vorn_quest_goal& goal) const;
    bool is_completion_due(const vorn_quest& quest) const;
    void advance_goal(vorn_quest& quest, vorn_quest_goal& goal, amount progress);
    void update_readiness(vorn_quest& quest);
    void request_completion(vorn_quest& quest);

    vorn_quest& require_quest(const command_params& params);
    vorn_cmd_local_status complete_quest(const command_params& params, local_state& state, delegate_obj_info& services);
    vorn_cmd_local_status complete_goals(const command_params& params, local_state& state, delegate_obj_info& services);

    std::deque<json_value> m_added_documents;
    std::map<vorn_quest_id, vorn_quest> m_quests;
    name_map<vorn_quest_event> m_events;
    name_map<vorn_achievement> m_achievements;

    std::map<vorn_quest_id, item_amounts> m_custom_show_rewards;
    /// So that a refused completion is not asked for every turn; part of its quest's record.
    std::set<vorn_quest_id> m_completion_requested;
    kept_in_place<vorn_quest_id, quest_run> m_runs;
};

/// Short for `framework().quests_processor()`.
quest_service& quests_processor();

namespace event_api {

/// The quests of the event whose base quest that is, the base among them, by `sort_order` and then by id. Empty for
/// an id that is no event's base.
std::vector<const vorn_quest*> get_sort_quests_by_event_id(vorn_quest_id main_quest_id);
/// What the quest pays on completion, by type name at the least quantity; empty for an unknown quest.
item_amounts append_rewards(vorn_quest_id quest_id);

} // namespace event_api

} // namespace city
