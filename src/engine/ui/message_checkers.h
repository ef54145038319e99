#pragma once

#include "engine/ui/window.h"
#include "support/lifetime.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace city {

/// The start-up milestones, as bits of a checker's mask.
enum vorn_checkers_show_flag : unsigned {
    vorn_initial_xml_complete = 1,
    vorn_friends_merge_complete = 2,
    vorn_friends_event_query_complete = 4,
    /// Not a milestone: set, beside those reached, on the one call that follows each change of room.
    vorn_room_changed = 8,
};

/// The engine's side of a message checker: what a checker may ask and do.
class vorn_scriptable_checker {
public:
    using invoke_fn = std::function<void(unsigned mask)>;

    vorn_scriptable_checker(std::string name, invoke_fn invoke, bool hears_room_changes = false)
        : m_name(std::move(name)), m_invoke(std::move(invoke)), m_hears_room_changes(hears_room_changes)
    {
    }

    const std::string& name() const { return m_name; }
    static bool check_bit(unsigned mask, vorn_checkers_show_flag bit) { return (mask & bit) != 0; }
    /// Queues the window among the start-up windows, behind those of its priority.
    void add_dialog_to_message_queue(const window& dialog, int priority = 0) const;

    void invoke(unsigned mask) const;
    bool hears_room_changes() const { return m_hears_room_changes; }
    /// From then on it is also called, with the milestones reached, after every change of the game state.
    vorn_scriptable_checker& hear_state_changes()
    {
        m_hears_state_changes = true;
        return *this;
    }
    bool hears_state_changes() const { return m_hears_state_changes; }

private:
    std::string m_name;
    invoke_fn m_invoke;
    bool m_hears_room_changes;
    bool m_hears_state_changes = false;
};

/// Checkers by name. Each milestone reached calls every checker with the mask of all reached so far: the initial
/// state when it has been processed, then the friends' merge and their event query on the next turn, or once the
/// device has filled the friends list when it has not by then.
class message_checkers {
public:
    /// One of the same name is replaced. A checker that hears room changes is also called, with `vorn_room_changed`,
    /// after each change of room.
    vorn_scriptable_checker& create_checker(
        std::string_view name, vorn_scriptable_checker::invoke_fn invoke, bool hears_room_changes = false);
    /// Null when none of that name is registered.
    const vorn_scriptable_checker* find_checker(std::string_view name) const;
    void attach();

    unsigned reached() const { return m_reached; }
    /// For the engine, and for a scenario that restarts a milestone.
    void reach(unsigned bits);

private:
    void invoke_all(unsigned mask, bool room_changed = false);

    std::deque<vorn_scriptable_checker> m_checkers;
    unsigned m_reached = 0;
    lifetime m_life;
};

} // namespace city
