#pragma once

#include "engine/model/kept_record.h"

#include "engine/research/additional_missions_config.h"
#include "engine/research/mission_complete_params.h"
#include "engine/research/research_competition_service.h"
#include "support/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class local_state;
class engine;
class state_node;
} // namespace city

namespace city::competitions::research {

/// A mission of a name line: "s" counts its flights and picks its name and icon, "c" is set once it has flown.
struct mission_state {
    std::optional<std::int64_t> s;
    std::optional<bool> c;

    bool empty() const { return !s && !c; }
    bool operator==(const mission_state&) const = default;
};

/// The additional missions of one name line. A mission without a reward map has flown and waits for a new reward.
struct line_entry {
    name_map<mission_state> missions;
    name_map<item_amounts> missions_rewards;
    /// Further members of the saved text, carried along as they came.
    json_value others = json_value::object();

    bool empty() const;
    /// None for a text that is not a JSON object.
    static std::optional<line_entry> parse(std::string_view text);
    json_value to_json() const;
    bool operator==(const line_entry&) const = default;
};

using mechanic_lines = name_map<line_entry>;

struct competition_record {
    std::string active_mechanic;
    vorn_quest_id active_competition_id = 0;
};

struct mission_reward {
    std::string reward_typename;
    amount reward_quantity = 0;
};

struct model_probabilities {
    std::string model_name;
    name_map<double> prob_by_mode; ///< Mode to the mission's share.
};

/// One mission as the windows show it.
struct mission_values {
    std::string mission;
    std::string icon_name;
    std::string mission_name; ///< A text key.
    std::optional<mission_reward> reward;
    std::vector<model_probabilities> all_probabilities;
};

struct name_line_missions_info {
    name_map<std::vector<mission_budget>> budgets; ///< By model.
    std::vector<mission_values> missions_vals;

    bool empty() const { return budgets.empty() && missions_vals.empty(); }
};

struct name_line_info {
    std::string line_name;
    name_line_missions_info data;
};

/// The wire names of the two commands.
constexpr std::string_view gen_additional_missions_name = "gen_additional_missions";
constexpr std::string_view execute_budget_mission_name = "execute_budget_mission";

/// The additional missions of the running research competition: their state from the game state, the mission
/// information that the windows show, and the budget launches.
class additional_missions_manager final : public research_competition_service {
public:
    /// Joins the engine's state handlers.
    explicit additional_missions_manager(engine& host);

    // The game state's node "additional_missions".

    void parse_game_state(const state_node& state);
    /// The JSON text of every mechanic's entries; "" while no mechanic runs.
    std::string store_game_state() const;
    void reset();

    // The running competition.

    /// None without a configuration, and when two mechanics run at once.
    std::optional<competition_record> get_active_competition() const;
    bool is_mechanics_competition_active(std::string_view mechanic) const override;
    /// Seconds; may be 0 or less. 0 for a quest that does not run.
    std::int64_t get_competition_remaining_time(vorn_quest_id competition_id) const;
    bool is_competitions_quest_active(vorn_quest_id competition_id) const;
    bool is_mechanics_model_data_completeness(std::string_view mechanic) const;
    /// The missions that the manager asks the server to generate: the running mechanic's, while they are incomplete.
    bool needs_missions(std::string_view mechanic) const;
    bool is_clover_active() const;
    void init_competition_data(const std::optional<competition_record>& record);
    void clear_competition_data();
    /// Re-chooses the competition when `refresh`, then asks for generation while the running mechanic's data are
    /// incomplete and its competition has time left.
    void check_competition_data_and_try_to_fill_it(bool refresh);

    // What the windows show.

    /// The running mechanic's configuration; null without entries or configuration.
    const mechanic_config* active_mechanic_config() const;
    const name_map<std::vector<name_line_model>>& get_models_info_by_name_line() const;
    std::vector<name_line_info> get_missions_info_by_name_line() const;
    name_line_missions_info get_missions_info_for_name_line(std::string_view name_line) const;
    /// The element for the running index of a list shuffled per player and mission.
    std::string get_next_name_for_gui(
        std::int64_t index, const std::vector<std::string>& names, std::string_view mission) const;

    // Commands.

    void send_gen_additional_missions(std::string_view mechanic) const;
    void send_execute_budget_mission(object_id item_id, std::string_view klass, int budget_index);
    /// Once its window has them, or the launch is refused: a change from outside a command.
    void clear_rewards();

    /// By mechanic: a command keeps the one mechanic whose lines it changes.
    kept_map<std::string, mechanic_lines> mechanic_entries{"the additional missions"};
    vorn_quest_id active_competition_id = -1;
    std::string active_mechanic;
    const additional_missions_config* config = nullptr;
    /// The last launch's result that its window shows: none that the server has refused.
    kept_record<std::optional<launch_reward_info>> additional_missions_reward_info{
        "the additional missions' launch result"};

private:
    void read_node(const state_node& node);
    void on_budget_launch_complete(object_id item_id);
    /// Once the server has confirmed a launch, whoever sent it: a flown mission's reward map is gone, and the new one
    /// is rolled.
    void ask_for_flown_missions();
};

/// Null while the feature is not part of the game.
additional_missions_manager* get_add_mission_manager();

/// The mission item of a mission: the only item of its first certain roll of one item; "" when none qualifies.
std::string get_mission_item_name(const additional_mission_config& mission);

} // namespace city::competitions::research
