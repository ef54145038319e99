#pragma once

#include "engine/model/state_node.h"
#include "headless/scenario/script.h"
#include "headless/scenario/subjects.h"
#include "support/name_lookups.h"

#include <set>

namespace city::headless {

class game_driver;

/// Plays scenario lines (docs/scenarios.md) in a game, which may go on afterwards. The first line that fails raises
/// an error: "FILE:LINE: step: reason".
class scenario_player {
public:
    using printer = std::function<void(std::string_view text)>;

    /// The printer gets each step before it runs, and what `print` shows.
    explicit scenario_player(game_driver& driver, printer print = {});

    /// A scenario's file; "-" is standard input.
    void play_file(const std::string& path);
    void play(std::string_view text, const std::string& file, int first_line = 1);

    /// As if every further line began with `try`.
    void forgive_from_now_on() { m_is_forgiving = true; }
    /// An error line in the game's logs, or a command refused here, fails the step that wrote it, unless an
    /// expectation claims it before the next step that acts, the next `mark` or the end; and a scripted reply that
    /// nothing has taken by the end fails the step that scripted it.
    void expect_every_error(bool expects = true);
    /// Scripted replies name the step that scripted them, but the caller, not the end of `play`, looks for those
    /// that nothing has taken (`fake_server::take_untaken_replies`): a test may send their commands afterwards.
    void leave_untaken_replies_to_caller() { m_caller_takes_untaken = true; }
    /// The running step, for a reply that it scripts to name if nothing takes it; empty where no one is to blame.
    std::string step_to_blame() const;
    /// The play that looks at its end for the replies that the running step scripts; none where its caller does.
    const void* looking_play() const { return m_caller_takes_untaken ? nullptr : this; }

    /// For the running step: at the end of the play the check gives why the step has tested nothing, or nothing. It
    /// runs where every error is expected, as a scenario's are.
    void check_at_end(std::function<std::string()> check);

    /// Hears of each step before it runs.
    std::function<void(const script_line& line)> on_step;
    /// The steps so far, with included files spelt out.
    const std::vector<script_line>& history() const { return m_history; }
    /// What `rewind` loads.
    std::optional<state_node> checkpoint;

    game_driver& driver() const { return m_driver; }
    /// Whether an object of that id has stood on a field that the game has shown after a step, this one's included.
    bool has_seen_object(std::int64_t id);
    /// Whether a node or an attribute of that name has come from the server, or stood in the state before a command.
    /// The server keeps the names only where every error is expected, as a scenario's are: elsewhere nothing asks.
    bool has_seen_state_name(std::string_view name) const;
    /// Whether a name of the state may be one of the game's: a command looks for it, the city data names it, or it has
    /// been seen so. Of another, that no state saved by the end has either, nothing in the game reads a node or an
    /// attribute. Only where every error is expected are the names kept; elsewhere a test may go on in C++.
    bool is_state_name_known(std::string_view name) const;
    /// Whether a name written in a node of that name in a state or an answer has been seen there: the server has
    /// sent it in such a node, or it stood there before a command.
    bool is_state_name_known_in(std::string_view node, std::string_view name) const;
    bool checks_state_names() const { return m_expects_every_error; }
    void print(std::string_view text) const;

private:
    void play_line(const script_line& line);
    void try_line(script_line line);
    void include(const script_line& line);
    void run_step(const script_line& line);
    void blame_faults();
    void blame_errors();
    void blame_untaken_replies();
    void note_objects();
    /// After a step that acts: the names of each scripted answer that landed in it, which the game did not look up.
    void note_unread_answers(const name_lookups& read);
    void blame_unread_answers();
    bool is_forgiving() const { return m_is_forgiving || m_try_depth > 0; }

    game_driver& m_driver;
    printer m_print;
    std::vector<script_line> m_history;
    int m_include_depth = 0;
    int m_try_depth = 0;
    int m_tried_includes = 0;
    bool m_is_forgiving = false;
    bool m_expects_every_error = false;
    bool m_caller_takes_untaken = false;
    const script_line* m_running = nullptr;
    /// A step that may have written the error lines not yet looked at.
    struct error_source {
        script_line line;
        /// Where the transcript stood when it began.
        std::size_t position;
        /// In a tried include, whose expectations are left out: nothing can claim what it writes.
        bool is_unclaimable;
    };
    std::vector<error_source> m_error_sources;
    std::size_t m_errors_looked_at = 0;
    /// The step that answers for the faults from that position of the transcript on.
    std::optional<std::pair<script_line, std::size_t>> m_suspect;
    std::vector<std::pair<script_line, std::function<std::string()>>> m_checks_at_end;
    std::set<std::int64_t> m_seen_objects;
    /// A scripted answer's step, and a name in the answer, where it stands, that nothing read as it landed.
    struct unread_name {
        std::string scripted_by;
        written_name written;
    };
    std::vector<unread_name> m_unread_answers;
    void run_checks_at_end();
};

} // namespace city::headless
