#include "headless/transcript.h"

#include "support/text.h"

namespace city::headless {
namespace {

constexpr std::array noisy_traces = {"notified", "sound", "statistic", "http_body", "server confirmed"};

} // namespace

void transcript::add(const log_line& line)
{
    m_entries.push_back({line});
    m_trace_count += line.kind == log_kind::trace;
    if (on_line)
        on_line(line);
}

std::vector<std::string> transcript::since_mark(const line_test& test) const
{
    std::vector<std::string> texts;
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
    m_entries.at(position).is_claimed = true;
    m_after_claimed = position + 1;
}

std::vector<std::string> transcript::take_faults(std::string_view piece, std::size_t from)
{
    std::vector<std::string> texts;
    for (auto& [line, is_claimed] : std::span(m_entries).subspan(from)) {
        if (line.kind == log_kind::fault && !is_claimed && contains_text(line.text, piece)) {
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
    const char next = line.text[beginning.size()];
    return beginning.empty() || next == '\0' || next == ' ' || next == ':';
}

bool is_log_with(const log_line& line, std::string_view piece)
{
    return line.kind != log_kind::trace && line.kind != log_kind::fault && contains_text(to_text(line), piece);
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
