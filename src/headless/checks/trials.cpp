/*
 * Forks the process for each trial: the child goes on with the caller's body while the parent
 * waits for it to end. Both share one unbuffered temporary file, which the child writes its notes
 * to and the parent reads and rewinds afterwards, so trials run one after another. A note also
 * restarts a processor-time timer that kills a child gone quiet. The exit status tells the rest:
 * zero passes, one reserved code means that the notes already hold the reason, and other ends are
 * put into words here. Questions to a copy work alike, but are answered through a pipe.
 */
#include "headless/checks/trials.h"

#include "support/error.h"
#include "support/text.h"

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace city::headless {
namespace {

// Differs from the sanitizers' codes 1 and 23, so that the parent can tell an error that the child
// has reported itself from an end that it must explain.
constexpr int exit_code_after_error = 70;
// The sanitizers are built in together, AddressSanitizer among them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool is_sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool is_sanitized = true;
#else
constexpr bool is_sanitized = false;
#endif
#else
constexpr bool is_sanitized = false;
#endif
constexpr std::string_view time_note = "# Processor time: ";
constexpr std::string_view peak_note = "# Peak memory: ";

// ITIMER_PROF counts the processor time of the whole process and then sends SIGPROF, which ends it
// by default. Timers do not pass through fork, so a copy has to start its own.
void restart_watchdog(int seconds)
{
    const itimerval limit{.it_value = {.tv_sec = seconds}};
    setitimer(ITIMER_PROF, &limit, nullptr);
}

/// A runaway allocation must not take the machine with it. AddressSanitizer has a limit of its own (app/main.cpp).
void limit_memory()
{
#ifndef __SANITIZE_ADDRESS__
    // 2 << 30 bytes are 2 GiB of address space, untouched pages included. Set only after the fork,
    // the limit leaves the original alone.
    constexpr rlim_t bytes = rlim_t(2) << 30;
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
#endif
}

std::string as_comment(std::string_view text)
{
    return "# " + replace_all(text, "\n", "\n# ");
}

std::string cause_of_death(int status, long peak_megabytes)
{
    if (WIFEXITED(status)) {
        // With the sanitizers built in, these are the codes that they end the game with once they have reported.
        constexpr int sanitizer_exit_code = 1;
        constexpr int leak_sanitizer_exit_code = 23;
        const int code = WEXITSTATUS(status);
        // Without the sanitizers, 1 and 23 are exit codes like any other and are told by number.
        if (is_sanitized && (code == sanitizer_exit_code || code == leak_sanitizer_exit_code))
            return "a sanitizer has ended the game; its report is on standard error";
        return fmt::format("the game has exited with code {}", code);
    }
    if (WTERMSIG(status) == SIGPROF)
        return "the last step does not end";
    // The system ends a process that it has no memory for with this signal, and says so nowhere else.
    if (WTERMSIG(status) == SIGKILL)
        return fmt::format("the game was killed at a peak of {} MB, most likely for want of memory", peak_megabytes);
    return fmt::format("the game has crashed: {}", strsignal(WTERMSIG(status)));
}

/// Waits for a copy of the process to end: how it has ended, and the most memory that it has held.
std::pair<int, long> wait_for(pid_t copy)
{
    int status = 0;
    rusage usage{};
    // A failed fork gives -1, which wait4 would take to mean any child, so it is sorted out first.
    if (copy < 0 || wait4(copy, &status, 0, &usage) != copy)
        fail("no process for a copy: {}", std::strerror(errno));
    constexpr long kilobytes_a_megabyte = 1024;
    return {status, usage.ru_maxrss / kilobytes_a_megabyte};
}

} // namespace

std::string read_all(int file)
{
    std::string text;
    char buffer[4096];
    // A read gives 0 only when every write end is closed; a caller that still holds one open
    // itself would wait here forever.
    for (ssize_t done; (done = read(file, buffer, sizeof buffer)) != 0;) {
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(done));
    }
    return text;
}

// A write may take only part of the text, so the rest goes out in further rounds. Errors other
// than an interruption end it silently, and the reader gets a shorter text.
void write_all(int file, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t done = write(file, text.data(), text.size());
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(done));
    }
}

trial_runner::trial_runner(bool looks_for_leaks)
    : m_notes(std::tmpfile(), std::fclose), m_looks_for_leaks(looks_for_leaks)
{
    if (!m_notes)
        fail("no temporary file: {}", std::strerror(errno));
    // Without a buffer a note is in the file as soon as it is printed, so a crash right after it
    // does not lose it.
    std::setvbuf(m_notes.get(), nullptr, _IONBF, 0);
}

// The original returns from here or passes the exception on. A trial must not return: it would run
// the caller's code a second time beside the original.
void trial_runner::run(const callback& body)
{
    try {
        body();
    } catch (const std::exception& failure) {
        if (!m_is_in_trial)
            throw;
        fail_trial(failure.what());
    }
    if (!m_is_in_trial)
        return;
    // LeakSanitizer searches in a handler that exit runs and quick_exit skips.
    if (m_looks_for_leaks)
        std::exit(EXIT_SUCCESS);
    std::quick_exit(EXIT_SUCCESS);
}

bool trial_runner::branch(std::string_view title, int stuck_after)
{
    ++m_count;
    // Text still in stdio buffers would be copied by the fork and could be printed by both
    // processes.
    std::fflush(nullptr);
    const pid_t trial = fork();
    if (trial == 0) {
        m_is_in_trial = true;
        // Comes before the first note, which starts the timer with this value.
        m_stuck_after = stuck_after;
        limit_memory();
        note(as_comment(title));
        return true;
    }

    const auto [status, peak] = wait_for(trial);
    std::string report = take_notes();
    m_last_notes = report;
    if (peak > m_peak.megabytes)
        m_peak = {peak, std::string(title)};
    if (status == 0)
        return false;
    // A trial that ended through fail_trial has noted its reason already. Another end gets one
    // here: exit code 3 adds "# FAILED: the game has exited with code 3".
    if (!WIFEXITED(status) || WEXITSTATUS(status) != exit_code_after_error)
        report += as_comment("FAILED: " + cause_of_death(status, peak)) + "\n";
    report += fmt::format("{}{} MB\n", peak_note, peak);
    m_failures.push_back(std::move(report));
    return false;
}

void trial_runner::note(std::string_view line)
{
    fmt::print(m_notes.get(), "{}\n", line);
    restart_watchdog(m_stuck_after);
}

void trial_runner::fail_trial(std::string_view reason)
{
    note(as_comment(fmt::format("FAILED: {}", reason)));
    std::quick_exit(exit_code_after_error);
}

void trial_runner::end_with_time(double seconds, std::size_t step)
{
    note(fmt::format("{}{:.3f} s, step {}", time_note, seconds, step));
    if (m_looks_for_leaks)
        std::exit(EXIT_SUCCESS);
    std::quick_exit(EXIT_SUCCESS);
}

std::optional<trial_runner::timed_step> trial_runner::last_time() const
{
    const std::size_t found = m_last_notes.rfind(time_note);
    if (found == std::string::npos)
        return std::nullopt;
    timed_step timed;
    // Must match what end_with_time prints: "1.250 s, step 7" after the prefix gives 1.25 and 7,
    // and unless both numbers are read there is no time.
    if (std::sscanf(m_last_notes.c_str() + found + time_note.size(), "%lf s, step %zu", &timed.seconds, &timed.step) !=
        2)
        return std::nullopt;
    return timed;
}

std::optional<std::string> trial_runner::ask_a_copy(const std::function<std::string()>& body, copy_end* ended) const
{
    int ends[2];
    if (pipe(ends) != 0)
        fail("no pipe to a copy: {}", std::strerror(errno));
    std::fflush(nullptr);
    const pid_t copy = fork();
    if (copy == 0) {
        close(ends[0]);
        restart_watchdog(m_stuck_after);
        std::string answer;
        int code = EXIT_SUCCESS;
        try {
            answer = body();
        } catch (const std::exception& failure) {
            answer = failure.what();
            // The error's message takes the answer's way through the pipe; only this code tells
            // the parent which of the two it has read.
            code = exit_code_after_error;
        }
        write_all(ends[1], answer);
        std::quick_exit(code);
    }

    // The parent's own write end has to go first, or read_all would never see the end of the pipe.
    close(ends[1]);
    // Read before waiting: a pipe holds only so much, and a copy stuck writing a long answer would
    // never exit.
    std::string answer = copy > 0 ? read_all(ends[0]) : "";
    close(ends[0]);
    const auto [status, peak] = wait_for(copy);
    if (status == 0)
        return answer;
    if (ended) {
        ended->is_error = WIFEXITED(status) && WEXITSTATUS(status) == exit_code_after_error;
        ended->why = ended->is_error ? answer : cause_of_death(status, peak);
    }
    return std::nullopt;
}

void trial_runner::watch_copy() const
{
    restart_watchdog(m_stuck_after);
}

std::optional<std::string> trial_runner::end_of_copy(pid_t copy)
{
    const auto [status, peak] = wait_for(copy);
    if (status == 0)
        return std::nullopt;
    return cause_of_death(status, peak);
}

std::string trial_runner::take_notes()
{
    // The position in the file is shared with the trial.
    const int file = fileno(m_notes.get());
    // The child's writes have moved this offset, so it is the length of the trial's notes. The
    // file's size would not do: it is never truncated, and a longer earlier report leaves its tail
    // behind. Rewinding below lets the next trial write from the start.
    std::string notes(static_cast<std::size_t>(lseek(file, 0, SEEK_CUR)), '\0');
    if (pread(file, notes.data(), notes.size(), 0) != std::ssize(notes) || lseek(file, 0, SEEK_SET) != 0)
        fail("a trial's notes cannot be read: {}", std::strerror(errno));
    return notes;
}

} // namespace city::headless
