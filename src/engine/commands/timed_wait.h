#pragma once

#include "engine/commands/command_processor.h"

#include <algorithm>
#include <optional>

namespace city {

/// A feature's wait for its timed handler (`timed_handler`), counted from the last update, as the boosters, the New
/// Year clickers and the island's clouds keep it. It counts on below 0 once its end has passed, so that the handler
/// knows how long ago that end was and plays as of it, behind a refusal too. What the record shows, saves and compares
/// is held at `run_out` from then on, as a pending wait never reaches 0 by itself.
class timed_wait {
public:
    timed_wait() = default;
    /// A wait of that length from the last update; none without one.
    timed_wait(std::optional<millis> left) : m_left(left) {}
    timed_wait(std::nullopt_t) {}

    explicit operator bool() const { return m_left.has_value(); }
    /// What the record shows: the time left, held at `run_out` once its end has come.
    millis operator*() const { return std::max(*m_left, run_out); }
    /// As the record shows it.
    operator std::optional<millis>() const { return *this ? std::optional(**this) : std::nullopt; }
    /// Compared as the record shows it.
    bool operator==(std::optional<millis> shown) const
    {
        return *this ? shown && **this == *shown : !shown;
    }

    /// What `timed_handler::get_process_end` answers: from the last update to the end, below 0 once it has passed; 0
    /// while nothing is pending, so that an end at the update itself is told as a moment before it.
    millis process_end() const { return !m_left ? 0 : *m_left == 0 ? -run_out : *m_left; }
    /// From the last update to the end, below 0 once it has passed: as of an earlier moment, add the time since.
    millis left() const { return m_left.value_or(0); }

    /// The update has moved on by `passed`.
    void age(millis passed)
    {
        if (m_left)
            *m_left -= passed;
    }
    /// As a kept record ages (`aged`).
    static void age_of(timed_wait& wait, millis passed) { wait.age(passed); }

private:
    std::optional<millis> m_left;
};

} // namespace city
