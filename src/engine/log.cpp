/*
 * Passes formatted lines to the sink with known secrets masked, or keeps early warnings, errors
 * and faults until a sink is first set. Kept lines hold their text as formatted, and set_sink()
 * masks them on replay.
 */
#include "engine/log.h"

#include "engine/engine.h"
#include "engine/platform/http.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {

// Hiding a secret again, or one that encoding leaves unchanged, adds no duplicate form.
void logger::hide(std::string_view secret)
{
    // An empty text is found in any string, so it must not enter m_secrets.
    if (secret.empty())
        return;
    // The longer form first, so that the other does not break it up.
    for (std::string form : {percent_encode(secret), std::string(secret)})
        if (!contains(m_secrets, form))
            m_secrets.push_back(std::move(form));
}

void logger::set_sink(std::function<void(const log_line&)> sink)
{
    m_sink = std::move(sink);
    // The flag flips on the first call even for an empty sink; the kept lines are then dropped and
    // write() keeps no more.
    if (std::exchange(m_has_had_sink, true))
        return;
    for (log_line& line : std::exchange(m_kept, {}))
        if (m_sink) {
            // A secret may have been learnt since.
            line.text = masked(std::move(line.text));
            m_sink(line);
        }
}

void logger::write(log_kind kind, std::string_view channel, fmt::string_view format, fmt::format_args args) const
{
    if (m_hushed > 0 && kind != log_kind::fault)
        return;
    if (m_sink)
        m_sink({kind, std::string(channel), masked(fmt::vformat(format, args))});
    else if (!m_has_had_sink && (kind == log_kind::warning || kind == log_kind::error || kind == log_kind::fault))
        m_kept.push_back({kind, std::string(channel), fmt::vformat(format, args)});
}

std::string logger::masked(std::string text) const
{
    for (const std::string& secret : m_secrets)
        if (text.find(secret) != std::string::npos)
            text = replace_all(text, secret, "***");
    return text;
}

void write_log(log_kind kind, std::string_view channel, fmt::string_view format, fmt::format_args args)
{
    framework().log().write(kind, channel, format, args);
}

std::string get_stack_trace()
{
    return "stack traceback:\n\t[C]: in the engine";
}

} // namespace city
