#pragma once

#include "engine/model/kept_record.h"
#include "engine/model/state_node.h"
#include "engine/module.h"
#include "engine/platform/transport_object_type.h"
#include "engine/quests/quest.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class city_data;

/// Runs alongside the tutorial quests that name it. A step calls `custom_start` and `custom_show` when it begins, and
/// `custom_next` and `custom_hide` when it is done.
class tutorial_script : public hosted_module {
public:
    static constexpr std::string_view kind = "tutorial script";

    /// The step that a hook is called for.
    vorn_quest_id quest_id = 0;

    virtual void custom_start() {}
    virtual void custom_show() {}
    virtual void custom_next() {}
    virtual void custom_hide() {}
};

/// One step of a tutorial, from the "tutorial" sections of the city data (docs/data.md).
struct tutorial_quest {
    tutorial_quest(vorn_quest_id id, json_view source);

    vorn_quest_id id;
    std::string script;
    std::string event; ///< What the step waits for, `count` times.
    amount count = 1;
    std::optional<vorn_quest_id> next;
    int level = 0;
    std::vector<vorn_quest_id> after; ///< Steps that must be completed first.
    bool starts_military_tutorial = false;

    bool started = false;
    bool completed = false;
    /// How many times the step has begun: what its events count is counted in its run (`tutorial_service::progress`).
    unsigned run = 0;
};

/// At most one step runs at a time. The transcript shows "tutorial_step ID" when one begins, and "tutorial_end".
class tutorial_service {
public:
    explicit tutorial_service(const city_data& data);
    ~tutorial_service();

    bool is_active() const { return in_play() != nullptr; }
    bool is_active_quest(vorn_quest_id id) const { return in_play() && in_play()->id == id; }
    /// The running step; null when none runs. A step's start and its end are changes from outside: from a refusal on,
    /// the tutorial stands as it would have without the refused command, for the commands that run again and the
    /// refused command's callbacks too, and the next turn brings the running step back on screen.
    const tutorial_quest* get_active_quest() const { return in_play(); }
    const tutorial_quest* get_quest_by(vorn_quest_id id) const;
    /// The events that the step has had in its present run; 0 for an unknown step.
    amount progress(vorn_quest_id id) const;

    /// A line "tutorial_event ID COUNT" of the transcript. A step that has had its events moves on on the next turn.
    /// True when the running step waited for that event and took it. What a command counts goes again when the
    /// command is refused; a step that had ended without it runs again.
    bool fire_event(std::string_view event_id, amount count = 1);
    /// Whether a step of the tutorial waits for that event.
    bool awaits_event(std::string_view event_id) const;
    /// Whether the tutorial lets that resource go into a transport now. No step of the engine's holds transport
    /// resources back: the device answers (`device_effects::check_transport_tutorial_resource`).
    bool check_transport_tutorial_resource(
        std::string_view type_name, std::string_view transport, transport_object_type kind) const;

    /// On the own field, with no step running: the step is not completed, and its level and earlier steps are reached.
    /// With `in_place_of`, that step may be running: a forced start takes its place.
    bool check_can_start_quest(vorn_quest_id id, std::optional<vorn_quest_id> in_place_of = std::nullopt) const;
    /// What the caller asked of the game before it started a step (a window, that what the step points at can be
    /// done); the start asks it too, and again whenever it is played again.
    using start_condition = std::function<bool()>;
    /// `force` starts it whatever `check_can_start_quest` says. Without `show_now` it is shown on the next turn. With
    /// `show_barn` the storage button comes into view with the start, and only where the step starts: played again
    /// behind a refusal, a start that may no longer begin leaves the button as it stands. A start with a `condition`
    /// begins only where it holds, as the start is made and as it is played again: a refusal that takes back what
    /// the window saw leaves the step unbegun.
    void start_tutorial_quest(
        vorn_quest_id id, bool force, bool show_now, bool show_barn = false, const start_condition& condition = {});
    bool check_can_start_military_tutorial() const { return find_military_entry() != nullptr; }
    void start_military_tutorial();
    /// Each of its entries is completed, and so are the steps that they lead to.
    bool is_military_tutors_completed() const;

    /// The storage button stays in view while the tutorial runs.
    bool is_show_barn() const { return m_running->show_barn; }
    void set_show_barn(bool show);

    /// For tests and scenarios: a "tutorial" section. A step of the same id is defined anew and keeps its record.
    void add_quests(json_view section);

    /// For the engine.
    void attach();
    void on_turn();

private:
    /// A step's record: whether it has begun and ended, and its runs.
    struct step_record {
        bool started = false;
        bool completed = false;
        unsigned run = 0;
        bool operator==(const step_record&) const = default;
    };
    /// Which step runs, and whether the storage button stays in view meanwhile.
    struct running {
        std::optional<vorn_quest_id> step;
        bool show_barn = false;
        bool operator==(const running&) const = default;
    };
    /// What a step's end did the first time: played again, the end does it again without the scripts' hooks.
    struct ending {
        bool played = false;
        /// The step that a hook of the ended step started in place of the next.
        std::optional<vorn_quest_id> taken_over_by;
    };

    const tutorial_quest* in_play() const;
    tutorial_quest* in_play() { return const_cast<tutorial_quest*>(std::as_const(*this).in_play()); }
    /// The step to change: its record is kept first.
    tutorial_quest& change(tutorial_quest& step, code_place where = {});
    amount progress(const tutorial_quest& step) const;
    const tutorial_quest* find_military_entry() const;
    /// What a start changes: the step runs, in a run of its own, in place of the one that ran. Played again, it
    /// stands as it would have then.
    void run_step(vorn_quest_id id, bool force, bool show_barn = false, const start_condition& condition = {});
    bool may_begin(vorn_quest_id id, bool force, const start_condition& condition) const;
    void end_step(vorn_quest_id id, ending& first);
    void begin_step();
    void show_step();
    void finish_step();
    void call_script(const tutorial_quest& step, void (tutorial_script::*hook)());

    void reset_data();
    void parse_steps(const state_node& state);
    void save_steps(state_node& country) const;

    std::map<vorn_quest_id, tutorial_quest> m_quests;
    /// Each step's record held in place; an answer's or a state's word on a step stays.
    kept_in_place<vorn_quest_id, step_record> m_steps;
    kept_record<running> m_running{"the running tutorial step", unless_brought_anew{}};
    /// What the events counted in each step's run: a refusal takes back what its command counted, and leaves what was
    /// counted since, and all of a run begun since.
    kept_map<std::pair<vorn_quest_id, unsigned>, amount> m_counted{
        "the tutorial steps' events", beneath_answers{[](amount before, amount after, amount now) {
            return std::optional<amount>(std::max<amount>(before + now - after, 0));
        }}};
    name_map<std::unique_ptr<tutorial_script>> m_scripts; ///< Made on first use.
    // The step whose hooks have begun it and not yet hidden it, and the one shown; they outlast a new state, which
    // must not begin a running step again.
    std::optional<vorn_quest_id> m_begun;
    std::optional<vorn_quest_id> m_shown;
};

/// Short for `framework().tutorial()` and its `is_active`.
tutorial_service& tutorial();
bool is_tutorial_mode();

} // namespace city
