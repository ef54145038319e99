#pragma once

#include "engine/log.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::headless {

/// Everything that one game has logged. An expectation claims a line, so that no line satisfies two.
class transcript {
public:
    using line_test = std::function<bool(const log_line&)>;

    /// Hears each line as it is written.
    std::function<void(const log_line&)> on_line;

    void add(const log_line& line);
    std::size_t size() const { return m_entries.size(); }
    /// Grows whenever the game does something.
    std::size_t trace_count() const { return m_trace_count; }

    /// Puts what has been written so far out of sight, except for unclaimed faults.
    void mark() { m_mark = m_after_claimed = size(); }
    std::vector<std::string> since_mark(const line_test& test) const;
    /// The texts of the game's lines that pass the test, before the mark and claimed ones too.
    std::vector<std::string> every(const line_test& test) const;

    /// The position of the first unclaimed line since the mark, or since the last claim, that passes the test.
    std::optional<std::size_t> find(const line_test& test, bool after_last_claim = false) const;
    const std::string& text_at(std::size_t position) const { return m_entries.at(position).line.text; }
    void claim(std::size_t position);

    /// Claims the faults from that position on that hold the piece, and gives their texts.
    std::vector<std::string> take_faults(std::string_view piece = "", std::size_t from = 0);
    /// The positions of the error lines and the local refusals ("refused NAME: why") from that position on that no
    /// expectation has claimed.
    std::vector<std::size_t> unclaimed_errors(std::size_t from = 0) const;
    bool is_error_at(std::size_t position) const { return m_entries.at(position).line.kind == log_kind::error; }

private:
    struct entry {
        log_line line;
        bool is_claimed = false;
    };

    std::vector<entry> m_entries;
    std::size_t m_mark = 0;
    std::size_t m_after_claimed = 0;
    std::size_t m_trace_count = 0;
};

/// Where the text holds the piece as whole words and numbers: the piece may stand within a longer text, but neither
/// begins nor ends inside a word (letters, digits and `_`) or a number, whose '.' or ',' between digits goes on with
/// it. So "x2" is not in "x2.5", "x20" or "x2,000"; a piece that begins or ends with a mark, such as "_ipad", is cut
/// there. The search may begin at `from`: what comes before it still tells where a word or number begins.
std::size_t find_piece(std::string_view text, std::string_view piece, std::size_t from = 0);
bool holds_piece(std::string_view text, std::string_view piece);

/// A trace line that begins with those whole words.
bool is_trace_of(const log_line& line, std::string_view beginning);
/// A line of the game's own logs that holds the piece.
bool is_log_with(const log_line& line, std::string_view piece);

/// What a reader wants to see without asking for everything.
bool is_noteworthy(const log_line& line);
std::string to_text(const log_line& line);

} // namespace city::headless
