#pragma once

#include "engine/commands/local_state.h"
#include "engine/model/game_object.h"
#include "engine/notifications.h"
#include "engine/quests/quest.h"
#include "support/lifetime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class widget;
}

namespace city {

class engine;
class state_node;

/// Fired when the player has started an event again.
constexpr event_name quests_new_event_started{"quests_provider_id", "quests_new_event_started"};

/// The facet of an event that the player may start again once it has ended: `"involved_in_restarting_events": true`.
struct restart_event_info {
    explicit restart_event_info(json_view source)
        : involved_in_restarting_events(source["involved_in_restarting_events"].flag())
    {
    }

    bool involved_in_restarting_events = false;
};

/// How long a restarted event runs: the member "restart_events" of "config", a list of `{"event", "quest_id",
/// "duration"}` with the duration in seconds.
struct restart_event_config {
    static constexpr std::string_view section = "restart_events";

    struct item {
        std::string event;
        vorn_quest_id quest_id = 0;
        std::int64_t duration = 0;
    };

    explicit restart_event_config(json_view source);

    /// Null when the event has no item.
    const item* find_restart_event(std::string_view event_name) const;
    const std::vector<item>& get_restart_events() const { return items; }

    std::vector<item> items;
};

/// The state of a building place of a restartable event: the attribute "restart_event_id", a quest of the event.
struct restart_event_place : object_facet<restart_event_place> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    std::int64_t restart_event_id = 0;
};

/// Null when the city configures no restarts.
const restart_event_config* get_restart_event_config();
/// Whether the event takes part in restarts.
bool is_involved_in_restarting_events(const vorn_quest_event& event);

/// A quest's progress as a command's local processing sets it, in seconds of server time. `update_local_state` hands
/// it to the quests processor, which puts it back if the command fails.
struct local_quest_state {
    vorn_quest_id id = 0;
    bool accepted = false;
    bool expired = false;
    bool completed = false;
    std::int64_t started_at = 0;
    std::int64_t end_date = end_date_max_value;

    void update_local_state() const;
};

/// The player's progress in a quest that has been started before; none otherwise.
std::optional<local_quest_state> get_local_quest(const local_state& state, vorn_quest_id id);
/// Fresh progress for a defined quest; none for one that is not defined.
std::optional<local_quest_state> create_local_quest(const local_state& state, vorn_quest_id id);

/// What the engine gives the widget "restart_event_button": the id of a quest of the event.
struct restart_event_button_params {
    std::optional<vorn_quest_id> event_id;
};

/// The widget "restart_event_button" in `place`, given the quest and its content.
void host_restart_event_button(const widget& place, std::optional<vorn_quest_id> quest_id);

/// The engine's event window of the quest's event; a line "event_window ID" of the transcript.
void show_event_window(vorn_quest_id quest_id);

/// The restart sales manager, as the engine sees it.
class restart_event_sales_scripting_object {
public:
    virtual ~restart_event_sales_scripting_object() = default;
    virtual void parse_game_state(const state_node& state) = 0;
    /// What the engine stores for the next start; empty for nothing.
    virtual std::string store_game_state() const = 0;
    virtual void reset() = 0;
    /// After every change of the game state.
    virtual void change_game_state() = 0;
};

/// The game's component `restart_event_sales_manager`. Its state handler hands the country's node
/// "restart_events_sales" to the manager (a server's answer only when it carries the node), saves what
/// `store_game_state` gives with each window counted from now again, as a state carries it, and after each change of
/// the state calls `change_game_state`.
struct restart_event_sales_host {
    restart_event_sales_scripting_object* scripting_object = nullptr;
    lifetime life;
};

restart_event_sales_host* find_restart_event_sales_host();

/// A running sale that local processing adds: `name` is the sale id in the sales configuration, `duration` the
/// seconds it runs.
struct vorn_sales_info {
    std::string name;
    double duration = 0;
};

/// Whether a sale of that name runs now.
bool is_active_sale(std::string_view sale_id);
/// Starts the configured sale for the record's duration; undone when the command fails or the server refuses it.
/// Raises an error for a sale that is not configured.
void add_sale(local_state& state, const vorn_sales_info& sale);

/// The quests processor's side of a restart: the base quest keeps its run and loses its goals and reward, the others
/// are forgotten, as if never started. Both are undone when the command fails.
void reset_quest_by_id(vorn_quest_id id);
void remove_quest_by_id(vorn_quest_id id);
/// What the quests processor does when an event has been restarted: the device hears of it (`device_effects`).
std::function<void()> get_restart_event_success_callback(vorn_quest_id quest_id, std::int64_t end_date);

/// The component, its state handler and notifications, and the engine action `action_show_restart_event_dlg`, whose
/// window hosts the widget "restart_event_button" for the quest in `int_value`; the opener "restart_event_button"
/// (`event_id=`) does the same for scenarios.
void register_restart_events(engine& host);

} // namespace city
