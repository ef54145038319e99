/*
 * Snapshots the game state and preferences before a command's local rules run, then compares them
 * once the verdict arrives. A refusal must leave both unchanged, so each difference is reported as
 * a fault. An acceptance can instead file the earlier snapshot under the serial of the command
 * just sent, and that snapshot becomes the answer if the server later refuses it. Such an answer
 * also starts a recording of what the command's refusal steps change, which runs from the first
 * call of on_refusal_steps to the one that says they are done.
 */
#include "headless/checks/refusal_watch.h"

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_state.h"
#include "engine/platform/preferences.h"
#include "headless/checks/document.h"
#include "headless/fake_server.h"
#include "support/containers.h"

namespace city::headless {
namespace {

name_map<std::string> preferences()
{
    name_map<std::string> all;
    for (const auto& [group, values] : framework().preferences().all())
        for (const auto& [key, value] : values)
            all[group + "/" + key] = value;
    return all;
}

} // namespace

state_node state_and_held()
{
    state_node state = framework().game_state().save();
    state.append(framework().game_state().held());
    return state;
}

refusal_watch::refusal_watch(fake_server& server) : m_server(server)
{
    framework().cmd_processor().set_watcher(this);
}

refusal_watch::~refusal_watch()
{
    // The processor and the server both hold a way back to this object, so both are cleared before
    // it goes.
    framework().cmd_processor().set_watcher(nullptr);
    m_server.true_values = {};
}

bool refusal_watch::on_local_processing(std::string_view name)
{
    if (lets_through && !lets_through(name))
        return false;
    ++m_processed;
    m_state = framework().game_state().save();
    // Names are only ever added, so one that has since left the state still counts as seen.
    note_names(m_state, m_names);
    // What a command that the refusal's own steps send changes is that command's.
    if (m_before_refusal_steps)
        note_refusal_steps(state_and_held());
    m_server_time = framework().clock().server_time();
    m_preferences = preferences();
    return true;
}

void refusal_watch::on_local_refusal(std::string_view name, std::string_view reason)
{
    keep(fmt::format("refused: {}", reason));
    if (m_before_refusal_steps)
        m_before_refusal_steps = state_and_held();
    for (const std::string& change : differences(m_state, framework().game_state().save()))
        report_fault("the refused command {} has changed {}", name, change);
    const name_map<std::string> now = preferences();
    // This pass finds values altered or removed; a key that is new has no earlier value here, so
    // the second loop looks for those.
    for (const auto& [key, value] : m_preferences)
        if (const std::string* after = find_in(now, key); !after || *after != value)
            report_fault("the refused command {} has changed the preference {}: {} became {}", name, key, value,
                after ? *after : "nothing");
    for (const auto& [key, value] : now)
        if (!m_preferences.contains(key))
            report_fault("the refused command {} has set the preference {} to {}", name, key, value);
}

void refusal_watch::on_local_acceptance(std::string_view)
{
    keep("accepted");
    if (m_before_refusal_steps)
        m_before_refusal_steps = state_and_held();
    // A command that is held back, or kept here, has sent nothing new.
    const auto& received = m_server.received();
    // Serials must rise: with 7 filed last and 7 still the newest received, this command sent
    // nothing and would otherwise be filed under another's serial.
    if (!m_server.true_values || received.empty() ||
        (!m_states_before.empty() && m_states_before.rbegin()->first >= received.back().serial))
        return;
    m_states_before.emplace(received.back().serial, m_state);
    if (m_states_before.size() > unanswered_kept)
        m_states_before.erase(m_states_before.begin());
}

void refusal_watch::answer_refusals_as_before()
{
    m_server.true_values = [this](const wire_command& command) { return true_values(command); };
}

std::optional<state_node> refusal_watch::true_values(const wire_command& command)
{
    const auto found = m_states_before.find(command.serial);
    if (found == m_states_before.end())
        return std::nullopt;
    // The watch has to be set before the refusal steps start, as they are matched by serial.
    m_last_refused_as_before = command.serial;
    watch_refusal_steps(command.serial);
    return found->second;
}

void refusal_watch::watch_refusal_steps(std::int64_t serial)
{
    watch(serial, false);
}

void refusal_watch::watch(std::int64_t serial, bool is_left_out)
{
    m_watched = serial;
    m_awaits_left_out = is_left_out;
    m_is_last_refused_sent_as_time_passed = false;
    m_before_refusal_steps.reset();
    m_changed_by_refusal_steps.clear();
    m_refusal_step_changes.clear();
}

void refusal_watch::on_refusal_steps(std::int64_t serial, bool is_left_out, bool are_done)
{
    if (!are_done) {
        // A left-out command's serial is not known beforehand, so the first one to arrive while
        // awaited is taken, and the flag is spent on it.
        if (serial != m_watched && !(is_left_out && std::exchange(m_awaits_left_out, false)))
            return;
        m_watched = serial;
        // The callbacks run as the command was sent: for the player, or as time passed.
        m_is_last_refused_sent_as_time_passed = framework().is_time_passing();
        m_before_refusal_steps = state_and_held();
        return;
    }
    if (serial != m_watched || !m_before_refusal_steps)
        return;
    m_watched = 0;
    note_refusal_steps(state_and_held());
    m_before_refusal_steps.reset();
}

bool refusal_watch::holds_left_out(std::int64_t serial)
{
    // Emptied before the call, so the question is put once and the callback may set a new one.
    const auto holds = std::exchange(holds_next_left_out, {});
    return holds && holds(serial);
}

void refusal_watch::note_refusal_steps(const state_node& now)
{
    for (std::string& change : differences(*m_before_refusal_steps, now)) {
        // From "a/b: 1 became 2" the path "a/b" is kept; this comes first because the next line
        // moves the text away.
        m_changed_by_refusal_steps.insert(change.substr(0, change.find(": ")));
        m_refusal_step_changes.push_back(std::move(change));
    }
}

void refusal_watch::keep(std::string verdict)
{
    if (on_verdict)
        on_verdict(verdict == "accepted");
    if (std::exchange(m_keeps_next, false))
        m_outcome = {std::move(verdict), framework().game_state().save()};
}

} // namespace city::headless
