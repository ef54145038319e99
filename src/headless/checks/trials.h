#pragma once

#include "support/types.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace city::headless {

/// For the pipes between copies of the process: all that comes until the other end closes; all of the text.
std::string read_all(int file);
void write_all(int file, std::string_view text);

/// Tries things out in copies of the process. A trial starts from the game as it stands, at no cost, and whatever
/// ends it (a crash, a sanitizer, a leak, an endless loop) leaves the original to tell what it was doing.
class trial_runner {
public:
    /// The search for leaks takes longer than a short trial does.
    explicit trial_runner(bool looks_for_leaks);

    /// Runs the body, which owns the game and may `branch`. A trial ends when its copy of the body does.
    void run(const callback& body);
    /// Of processor time between two notes, so that a busy machine fails nothing.
    static constexpr int seconds_until_stuck = 20;

    /// True in a new trial. The original waits for that to end, and gets false. A step of the trial that runs longer
    /// than `stuck_after` seconds of processor time without a note ends it as stuck.
    bool branch(std::string_view title, int stuck_after = seconds_until_stuck);
    bool is_in_trial() const { return m_is_in_trial; }

    /// Adds a line to the trial's report, and shows that it is not stuck.
    void note(std::string_view line);
    /// Ends the trial as failed, for that reason.
    [[noreturn]] void fail_trial(std::string_view reason);
    struct timed_step {
        double seconds = 0;
        std::size_t step = 0;
    };

    /// Ends the trial as passed, and tells the original how long a step took.
    [[noreturn]] void end_with_time(double seconds, std::size_t step);

    /// Of the trial that has ended last: its report, and the time it ended with.
    const std::string& last_notes() const { return m_last_notes; }
    std::optional<timed_step> last_time() const;
    /// A failure that the original finds out about a trial.
    void add_failure(std::string report) { m_failures.push_back(std::move(report)); }

    /// How a copy that was asked has ended without an answer.
    struct copy_end {
        std::string why;
        /// The body has thrown an error, which `why` tells; else a crash, a sanitizer or a step that does not end has
        /// ended the copy.
        bool is_error = false;
    };

    /// Runs the body in a copy of the process, which ends with it, and gives what it has returned: a question put to a
    /// game that must not be changed by it. Nothing when the copy fails, with how it ended in `ended`.
    std::optional<std::string> ask_a_copy(const std::function<std::string()>& body, copy_end* ended = nullptr) const;

    /// In a copy made otherwise: a step that does not end ends it, as in a trial.
    void watch_copy() const;
    /// Waits for a copy made otherwise to end: nothing where it has ended of itself, with no error, else what has
    /// ended it (a crash, a sanitizer, a step that does not end), as a failed trial tells it.
    static std::optional<std::string> end_of_copy(pid_t copy);

    int count() const { return m_count; }
    /// Of the trial that has held the most memory, in its resident pages, those it shares with the original included.
    struct peak_memory {
        long megabytes = 0;
        std::string title;
    };
    const peak_memory& peak() const { return m_peak; }
    /// The reports of the trials that failed. The title and the reason are comments, as in a scenario.
    const std::vector<std::string>& failures() const { return m_failures; }

private:
    std::string take_notes();

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_notes;
    std::vector<std::string> m_failures;
    std::string m_last_notes;
    peak_memory m_peak;
    bool m_looks_for_leaks;
    int m_count = 0;
    int m_stuck_after = seconds_until_stuck;
    bool m_is_in_trial = false;
};

} // namespace city::headless
