#pragma once

#include "engine/model/kept_record.h"
#include "engine/module.h"
#include "neighborhood/quests/generated_quest.h"
#include "neighborhood/services/quests_services.h"
#include "support/throttle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
class state_node;
class widget;
struct rule_verdict;
} // namespace city

namespace city::neighborhood {

class order_slots_manager;

/// The player's clan quests for as long as the game runs: what is active, waiting or in cooldown, what forcing and
/// skipping cost, the five quest commands and their local effects, and a one-second timer that announces expiries and
/// cooldown ends. Reached through `get_generated_quests_manager()`.
class generated_quests_manager final : public listener, public generated_quests_service {
public:
    static constexpr std::string_view name = "generated_quests_manager";

    void on_init_script(engine& host);

    // The node "generated_quests".

    void parse_game_state(const state_node& state, bool is_response) override;
    /// Reads the node of an answer to taking an order, then recomputes the next update time.
    void parse_response_data(const state_node& state) override;
    void save_generated_quests_xml(state_node& node) const;
    /// Forgets every quest and says so, asynchronously.
    void reset() override;

    /// Every quest by its id.
    std::map<std::int64_t, shared_quest> quests() const;
    /// The quest of that id to change; null without one. Kept by the journal on its first change in a command.
    generated_quest* write_quest(std::int64_t quest_id, code_place where = {});
    /// `quest_id` is the text of a command's parameter.
    shared_quest get_generated_quest_by_id(std::string_view quest_id) const;
    shared_quest get_generated_quest_by_id(std::int64_t quest_id) const;
    const goals_index& get_goals_by_action_map() const { return m_goals; }

    // Times, in seconds.

    /// -1 without a time; 0 once past.
    std::int64_t get_time_to_tick(const generated_quest* quest) const;
    std::int64_t get_time_to_expire(const generated_quest* quest) const;
    std::int64_t get_time_to_cooldown_ends(const generated_quest* quest) const;
    std::int64_t get_time_to_expire_by_quest_id(std::optional<std::int64_t> quest_id) const;

    bool quest_is_active(const generated_quest* quest) const;
    bool quest_is_waiting(const generated_quest* quest) const;
    bool quest_is_waiting_with_type(const generated_quest* quest, std::string_view quest_type) const;
    bool is_quest_in_cooldown(const generated_quest* quest) const;
    bool is_accessible_room(const generated_quest* quest) const;

    // Goal counters. `goal_number` counts from 1, `goal_index` from 0.

    bool check_quest_counter_ready(const generated_quest* quest, std::size_t goal_number) const;
    bool check_quest_counters_ready(const generated_quest* quest) const;
    bool check_quest_can_be_completed(const generated_quest* quest) const { return check_quest_counters_ready(quest); }
    void set_quest_counter_ready(generated_quest& quest, std::size_t goal_index) const;
    /// The first goal that is not ready, which forcing buys; 0 when none is open.
    std::size_t get_first_open_goal_index(const generated_quest* quest) const;
    std::vector<shared_quest> get_quests_can_be_completed() const;

    // Lists: empty without an own clan, or while the clans are locked by version. Order quests come first, buildsite
    // quests last.

    std::vector<shared_quest> get_active_generated_quests_natural() const;
    std::vector<shared_quest> get_waiting_generated_quests_natural() const;
    std::vector<shared_quest> get_waiting_generated_quests_with_type_natural(std::string_view quest_type) const;
    /// The ids, as the engine's quest list takes them.
    std::vector<std::int64_t> get_active_generated_quests() const;
    std::vector<std::int64_t> get_waiting_generated_quests() const;
    /// Whether `get_waiting_generated_quests` would list any, without building the list.
    bool has_waiting_generated_quests() const;

    shared_quest get_active_quest_by_type(std::string_view quest_type) const;
    /// -1 when no quest has the type.
    std::int64_t get_quest_cooldown_by_type(std::string_view quest_type) const;

    // Prices and configuration.

    /// In tarvbucks; 99 for a quest without an order slot.
    amount get_force_complete_cost(const generated_quest* quest) const;
    /// Milliseconds; 0 without an order slot or a configuration item.
    millis get_config_cooldown_time(const generated_quest* quest) const;
    /// The `min_quantity` of the first item named `type_name` in those drop rolls; 0 without one.
    amount get_drop_item_quantity(
        std::string_view quest_type, std::string_view drop_name, std::string_view type_name) const;
    /// In tarvbucks: what ending the cooldown of a quest type costs, as the windows show it and the skip takes it.
    amount get_skip_cooldown_cost(std::string_view quest_type) const;

    // The commands. A sender that cannot send calls `on_error`.

    void send_complete_quest_cmd(shared_quest quest, callback on_complete = {}, callback on_error = {});
    /// `goal_index` from 0.
    void send_force_complete_quest_cmd(
        shared_quest quest, std::size_t goal_index, callback on_complete = {}, callback on_error = {});
    void send_cancel_quest_cmd(std::optional<std::int64_t> quest_id, callback on_complete = {}, callback on_error = {});
    void send_clean_quest_cmd(std::optional<std::int64_t> quest_id, callback on_complete = {}, callback on_error = {});
    void send_skip_cooldown(std::string_view quest_type, callback on_complete = {}, callback on_error = {});

    /// What the rules of the clean, the cancel and the force of a goal (from 0) answer of the quest now, asked of the
    /// commands that the senders above would send, without sending anything.
    rule_verdict ask_clean_quest(std::int64_t quest_id) const;
    rule_verdict ask_cancel_quest(std::int64_t quest_id) const;
    rule_verdict ask_force_complete_quest(const generated_quest& quest, std::size_t goal_index) const;

    // Their local effects.

    void on_generated_quest_complete(std::int64_t quest_id);
    /// As of `now_sec`, the command's processing time: a cancellation that runs again keeps its first cooldown.
    void on_generated_quest_cancel(std::int64_t quest_id, std::int64_t now_sec);
    void on_generated_quest_goal_force_complete(std::int64_t quest_id, std::size_t goal_index);
    void on_generated_quest_skip_cooldown(std::string_view quest_type);
    /// A goal counted: the quest's progress and its order slot's, and what that completes.
    void advance_goal(std::int64_t quest_id, std::size_t goal_number, double count);

    // Completion, as goal counting drives it. `goal_number` from 1.

    void try_goal_complete(const shared_quest& quest, std::size_t goal_number);
    void try_quest_complete(const shared_quest& quest);

    // For the engine.

    /// Delay in milliseconds to the text of the reminder due then.
    std::map<millis, std::string> get_notifications() const;
    void fill_generated_quest_icons(widget& parent, const generated_quest* quest) const;
    /// Whether `fill_generated_quest_icons` draws anything for the quest.
    static bool has_goal_images(const generated_quest* quest);
    void update_quest_button(widget& button, std::int64_t quest_id) const;
    std::string get_quest_icon_name_by_id(std::optional<std::int64_t> quest_id) const;

    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

private:
    /// An open quest list lists the waiting clan quests anew; a command that runs again after another's refusal leaves
    /// that to the refusal's notice.
    static void show_in_quest_list();
    void parse(const state_node& state);
    /// The goals index, drawn from the quests as they stand.
    void index_goals();
    void update_next_update_time();
    /// False without an own clan, or while the clans are locked by version.
    bool lists_open() const;
    std::vector<shared_quest> get_generated_quests(const std::function<bool(const generated_quest&)>& test) const;
    order_slots_manager* slots() const;

    /// One quest as the journal keeps it. The quest is one record that the lists, the goals index and the windows
    /// share: a copy is a copy of the quest, and one put back, or brought anew, is written into the shared quest.
    class kept_quest {
    public:
        kept_quest() = default;
        explicit kept_quest(generated_quest quest) : m_quest(std::make_shared<generated_quest>(std::move(quest))) {}
        kept_quest(const kept_quest& other)
            : m_quest(other.m_quest ? std::make_shared<generated_quest>(*other.m_quest) : nullptr)
        {
        }
        kept_quest(kept_quest&&) noexcept = default;
        kept_quest& operator=(const kept_quest& other) { return *this = kept_quest(other); }
        kept_quest& operator=(kept_quest&& other) noexcept
        {
            if (m_quest && other.m_quest && m_quest != other.m_quest)
                *m_quest = std::move(*other.m_quest);
            else if (!m_quest)
                m_quest = std::move(other.m_quest);
            return *this;
        }
        bool operator==(const kept_quest& other) const
        {
            return m_quest && other.m_quest ? *m_quest == *other.m_quest : m_quest == other.m_quest;
        }
        shared_quest shared() const { return m_quest; }
        generated_quest* record() const { return m_quest.get(); }

    private:
        std::shared_ptr<generated_quest> m_quest;
    };

    /// After a take-back, a run again or a change from outside, what shows the clan quests follows them.
    static void show_quests_changed();

    /// Each quest is kept on its first change in a command and comes back unless an answer or a state has brought it
    /// anew since; what shows the quests follows them.
    kept_map<std::int64_t, kept_quest> m_quests{
        "clan quests", unless_brought_anew{}, {.announce = [] { show_quests_changed(); }}};
    std::map<std::int64_t, generated_quest> m_previous;
    goals_index m_goals;
    millis m_next_update_time = -1;
    tick_counter m_seconds;
};

/// Null, with a log line, while the clan quests are not part of the game.
generated_quests_manager* get_generated_quests_manager();

} // namespace city::neighborhood
