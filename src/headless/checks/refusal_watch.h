#pragma once

#include "engine/commands/command_processor.h"
#include "engine/model/state_node.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace city::headless {

class fake_server;

/// The saved state, with what the game holds beyond it in memory beside the country (`state_handler::hold`): two
/// games that should be alike must hold the same too.
state_node state_and_held();

/// Reports a fault when a command that is refused locally has changed what would be saved: the game's state or the
/// preferences that the device keeps. It also tells the checks what each command has come to here, and can give the
/// server the true values for a refusal.
class refusal_watch final : command_watcher {
public:
    explicit refusal_watch(fake_server& server);
    ~refusal_watch() override;

    /// What a command's local processing has come to, and the state that it has left.
    struct outcome {
        std::string verdict; ///< "accepted", or "refused: " and the reason.
        state_node state;
    };

    /// Of the commands processed here so far.
    int processed_count() const { return m_processed; }
    /// Whether a node or an attribute of that name has stood in the state as a command began.
    bool has_seen_name(std::string_view name) const { return m_names.contains(name); }
    /// As it was just before the last of them.
    const state_node& state_before_last() const { return m_state; }
    millis server_time_before_last() const { return m_server_time; }
    /// The outcome of the next command to be processed is kept, until the next call.
    void keep_next_outcome() { m_outcome.reset(), m_keeps_next = true; }
    const std::optional<outcome>& kept_outcome() const { return m_outcome; }
    /// Asked before each command's rules run; false leaves the command out, refused at once: its error callbacks run,
    /// as for any refusal, and nothing else changes or goes out.
    std::function<bool(std::string_view name)> lets_through;
    /// Asked, once, as the next command left out is open under that serial: true holds it open until its refusal is
    /// given to the processor, as the server's would be; unset refuses it at once.
    std::function<bool(std::int64_t serial)> holds_next_left_out;
    /// Told what each command that it let through has come to here.
    std::function<void(bool is_accepted)> on_verdict;
    /// Told as each change from outside a command first runs, by its source, and once it is done.
    std::function<void(std::string_view source, bool is_done)> hears_outside_write;

    /// From now on a refusal that has not been scripted with an answer carries the state as it was before the command,
    /// which the server has not taken.
    void answer_refusals_as_before();
    /// The serial of the last command that the server has refused so.
    std::int64_t last_refused_as_before() const { return m_last_refused_as_before; }
    /// Called as the server's refusal of a command arrives, while that command is still open: what its error
    /// callbacks (its own steps) change is recorded, and whether the game sent the command by itself.
    void watch_refusal_steps(std::int64_t serial);
    /// The same for the next command that is left out.
    void watch_left_out() { watch(0, true); }
    /// The paths of the saved state and of the held records that the last watched refusal's own steps have changed,
    /// where the game sent the command by itself as time passed: a game that never sent it has no reason to run them.
    /// None where the player sent it.
    std::set<std::string> refusal_steps_of_what_time_sent() const
    {
        return m_is_last_refused_sent_as_time_passed ? m_changed_by_refusal_steps : std::set<std::string>();
    }
    /// What they have changed, each as "PATH: BEFORE became AFTER", where the player sent it: a mark that the
    /// refusal leaves, which a game that never sent it would not have. None where the game sent it by itself.
    std::vector<std::string> refusal_steps_of_what_the_player_sent() const
    {
        return m_is_last_refused_sent_as_time_passed ? std::vector<std::string>() : m_refusal_step_changes;
    }

private:
    bool on_local_processing(std::string_view name) override;
    void on_local_refusal(std::string_view name, std::string_view reason) override;
    void on_local_acceptance(std::string_view name) override;
    void on_refusal_steps(std::int64_t serial, bool is_left_out, bool are_done) override;
    bool holds_left_out(std::int64_t serial) override;
    void on_outside_write(std::string_view source, bool is_done) override
    {
        if (hears_outside_write)
            hears_outside_write(source, is_done);
    }
    void keep(std::string verdict);
    void watch(std::int64_t serial, bool is_left_out);
    /// What the refusal's own steps have changed from where they began, or were last resumed, to now.
    void note_refusal_steps(const state_node& now);
    std::optional<state_node> true_values(const wire_command& command);

    /// The server answers in order, so only the last few commands can still be refused.
    static constexpr std::size_t unanswered_kept = 64;

    state_node m_state;
    millis m_server_time = 0;
    name_map<std::string> m_preferences; ///< By "group/key".
    int m_processed = 0;
    bool m_keeps_next = false;
    std::optional<outcome> m_outcome;
    fake_server& m_server;
    std::map<std::int64_t, state_node> m_states_before; ///< By the serial of the command sent.
    std::int64_t m_last_refused_as_before = 0;
    bool m_is_last_refused_sent_as_time_passed = false;
    std::int64_t m_watched = 0; ///< The serial whose refusal steps are recorded.
    bool m_awaits_left_out = false;
    /// While they run: the state as the refusal has left it, before them, or as a command that they sent has left it.
    std::optional<state_node> m_before_refusal_steps;
    std::set<std::string> m_changed_by_refusal_steps;
    std::vector<std::string> m_refusal_step_changes;
    std::set<std::string, std::less<>> m_names;
};

} // namespace city::headless
