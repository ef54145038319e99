/*
 * Keeps the log lines of a game in order and answers questions about them. Lines are only ever
 * appended, so a position stays valid for good; a mark and the place after the last claim are
 * positions from which a search starts, and a claimed line is passed over by later searches. The
 * free functions hold the matching rules: whole words and numbers for pieces of text, whole
 * beginnings for traces.
 */
#include "headless/transcript.h"

#include "support/text.h"

namespace city::headless {
namespace {

// Beginnings of traces that is_noteworthy leaves out, each matched as whole words.
constexpr std::array noisy_traces = {"notified", "sound", "statistic", "http_body", "server confirmed"};

bool is_alphanumeric(char letter)
{
    // The cast matters: a char may be negative for a byte outside ASCII, and isalnum is undefined
    // for that.
    return std::isalnum(static_cast<unsigned char>(letter));
}

bool is_word_character(char letter)
{
    return is_alphanumeric(letter) || letter == '_';
}

bool is_digit(char letter)
{
    return std::isdigit(static_cast<unsigned char>(letter));
}

bool is_separator(char letter)
{
    return letter == '.' || letter == ',';
}

/// Whether the piece, found at that place, begins or ends inside a word or a number of the text: a letter, digit or `_`
/// beside its own letter or digit, or a '.' or ',' and a digit beside its own digit.
bool is_part_of_more(std::string_view text, std::string_view piece, std::size_t at)
{
    if (piece.empty())
        return false;
    const std::size_t end = at + piece.size();
    // For "5" in "2.5" the digit before the '.' makes the piece part of a number. The check of `at
    // > 1` keeps the look two characters back inside the text.
    const bool goes_on_before = at > 0 &&
        ((is_word_character(text[at - 1]) && is_alphanumeric(piece.front())) ||
            (is_digit(piece.front()) && at > 1 && is_separator(text[at - 1]) && is_digit(text[at - 2])));
    // A separator counts only with a digit behind it, so "x2" is found in "x2." at the end of a
    // sentence but not in "x2.5".
    const bool goes_on_after = end < text.size() &&
        ((is_word_character(text[end]) && is_alphanumeric(piece.back())) ||
            (is_digit(piece.back()) && end + 1 < text.size() && is_separator(text[end]) && is_digit(text[end + 1])));
    return goes_on_before || goes_on_after;
}

} // namespace

void transcript::add(const log_line& line)
{
    m_entries.push_back({line});
    m_trace_count += line.kind == log_kind::trace;
    // Called once the line is stored, so a listener that looks at the transcript finds it there.
    if (on_line)
        on_line(line);
}

std::vector<std::string> transcript::since_mark(const line_test& test) const
{
    std::vector<std::string> texts;
    // The mark is never past the end, since it is set to the size and entries are not removed.
    for (const entry& each : std::span(m_entries).subspan(m_mark))
        if (test(each.line))
            texts.push_back(each.line.text);
    return texts;
}

std::vector<std::string> transcript::every(const line_test& test) const
{
    std::vector<std::string> texts;
    for (const entry& each : m_entries)
        if (test(each.line))
            texts.push_back(each.line.text);
    return texts;
}

std::optional<std::size_t> transcript::find(const line_test& test, bool after_last_claim) const
{
    for (std::size_t i = after_last_claim ? m_after_claimed : m_mark; i < size(); ++i)
        if (!m_entries[i].is_claimed && test(m_entries[i].line))
            return i;
    return std::nullopt;
}

void transcript::claim(std::size_t position)
{
    // `at` throws for a position past the end, before the search start moves. That start follows
    // the latest claim even backwards: claiming 5 and then 3 leaves it at 4.
    m_entries.at(position).is_claimed = true;
    m_after_claimed = position + 1;
}

std::vector<std::string> transcript::take_faults(std::string_view piece, std::size_t from)
{
    std::vector<std::string> texts;
    // Neither the mark nor the place after the last claim is consulted or moved, so faults from
    // before a mark are still found. `from` must not exceed the size. An empty piece is held by
    // any text and takes each unclaimed fault.
    for (auto& [line, is_claimed] : std::span(m_entries).subspan(from)) {
        if (line.kind == log_kind::fault && !is_claimed && holds_piece(line.text, piece)) {
            is_claimed = true;
            texts.push_back(line.text);
        }
    }
    return texts;
}

std::vector<std::size_t> transcript::unclaimed_errors(std::size_t from) const
{
    std::vector<std::size_t> positions;
    for (std::size_t i = from; i < size(); ++i)
        if ((m_entries[i].line.kind == log_kind::error || is_trace_of(m_entries[i].line, "refused")) &&
            !m_entries[i].is_claimed)
            positions.push_back(i);
    return positions;
}

bool is_trace_of(const log_line& line, std::string_view beginning)
{
    if (line.kind != log_kind::trace || !line.text.starts_with(beginning))
        return false;
    // At the full length of the text a std::string gives '\0', so a trace that is nothing but the
    // beginning passes. "refused" thus fits "refused: why" but not "refused_all".
    const char next = line.text[beginning.size()];
    return beginning.empty() || next == '\0' || next == ' ' || next == ':';
}

std::size_t find_piece(std::string_view text, std::string_view piece, std::size_t from)
{
    // Moves on by one character after a rejected place, so a later one can still count: "x2" in
    // "x20 x2" is rejected at 0 and found at 4.
    for (std::size_t at = text.find(piece, from); at != text.npos; at = text.find(piece, at + 1))
        if (!is_part_of_more(text, piece, at))
            return at;
    return text.npos;
}

bool holds_piece(std::string_view text, std::string_view piece)
{
    return find_piece(text, piece) != text.npos;
}

bool is_log_with(const log_line& line, std::string_view piece)
{
    // Searches the line with its prefix, so a piece such as "error: no" can ask for the kind as
    // well.
    return line.kind != log_kind::trace && line.kind != log_kind::fault && holds_piece(to_text(line), piece);
}

bool is_noteworthy(const log_line& line)
{
    if (line.kind != log_kind::trace)
        return line.kind == log_kind::error || line.kind == log_kind::fault;
    return std::ranges::none_of(noisy_traces, [&](const char* kind) { return is_trace_of(line, kind); });
}

std::string to_text(const log_line& line)
{
    switch (line.kind) {
    case log_kind::verbose: return fmt::format("log {}: {}", line.channel, line.text);
    case log_kind::console: return "log: " + line.text;
    case log_kind::warning: return "warning: " + line.text;
    case log_kind::error: return "error: " + line.text;
    case log_kind::fault: return "fault: " + line.text;
    case log_kind::trace: break;
    }
    return line.text;
}

} // namespace city::headless
