#pragma once

#include "support/types.h"

#include <exception>
#include <fmt/core.h>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

enum class log_kind {
    verbose, ///< `vrblog`, with a channel.
    console,
    warning,
    error,
    fault, ///< A mistake of ours that the game survives and a test must not: a missed widget, an escaped exception.
    trace, ///< What the game did, as a line of the transcript: "sent ...", "opened ...", "sound ...".
};

struct log_line {
    log_kind kind;
    std::string channel;
    std::string text;
};

/// Lines go to the sink, and without one they are not even formatted. Only until a sink is first set, an empty one
/// too, the warnings, errors and faults are kept, and that sink hears them first: what went wrong while the engine
/// was built and started is not lost.
class logger {
public:
    void set_sink(std::function<void(const log_line&)> sink);
    /// From now on the secret reads "***" in every line, as it stands and as it stands in an address, whatever the
    /// line shows: a request's address or body, or a reply.
    void hide(std::string_view secret);
    void write(log_kind kind, std::string_view channel, fmt::string_view format, fmt::format_args args) const;
    /// The text as a line shows it: every secret learnt so far reads "***".
    std::string masked(std::string text) const;

    /// While one lives, no line but a fault is written: what runs meanwhile is the game asking itself, not doing.
    class hushed {
    public:
        explicit hushed(logger& log) : m_log(log) { ++m_log.m_hushed; }
        hushed(const hushed&) = delete;
        hushed& operator=(const hushed&) = delete;
        ~hushed() { --m_log.m_hushed; }

    private:
        logger& m_log;
    };

private:
    std::function<void(const log_line&)> m_sink;
    std::vector<std::string> m_secrets;
    bool m_has_had_sink = false;
    int m_hushed = 0;
    mutable std::vector<log_line> m_kept;
};

void write_log(log_kind kind, std::string_view channel, fmt::string_view format, fmt::format_args args);

template <class... Args>
void vrblog(std::string_view channel, fmt::format_string<Args...> format, Args&&... args)
{
    write_log(log_kind::verbose, channel, format, fmt::make_format_args(args...));
}

/// The console log.
template <class... Args>
void conlog(fmt::format_string<Args...> format, Args&&... args)
{
    write_log(log_kind::console, "", format, fmt::make_format_args(args...));
}

template <class... Args>
void warnlog(fmt::format_string<Args...> format, Args&&... args)
{
    write_log(log_kind::warning, "", format, fmt::make_format_args(args...));
}

template <class... Args>
void errlog(fmt::format_string<Args...> format, Args&&... args)
{
    write_log(log_kind::error, "", format, fmt::make_format_args(args...));
}

template <class... Args>
void report_fault(fmt::format_string<Args...> format, Args&&... args)
{
    write_log(log_kind::fault, "", format, fmt::make_format_args(args...));
}

/// Error lines that all begin with one part's prefix: `constexpr prefixed_error log_error{"[chests] "};` makes
/// `log_error("no {}", name)` write "[chests] no name".
class prefixed_error {
public:
    constexpr explicit prefixed_error(std::string_view prefix) : m_prefix(prefix) {}

    template <class... Args>
    void operator()(fmt::format_string<Args...> format, Args&&... args) const
    {
        errlog("{}{}", m_prefix, fmt::format(format, std::forward<Args>(args)...));
    }
    /// A text as it stands, such as one that was formatted before; a literal without arguments is one too.
    void operator()(std::string_view text) const { errlog("{}{}", m_prefix, text); }

private:
    std::string_view m_prefix;
};

/// The same for the verbose lines of a channel.
class prefixed_verbose {
public:
    constexpr prefixed_verbose(std::string_view channel, std::string_view prefix) : m_channel(channel), m_prefix(prefix)
    {
    }

    template <class... Args>
    void operator()(fmt::format_string<Args...> format, Args&&... args) const
    {
        vrblog(m_channel, "{}{}", m_prefix, fmt::format(format, std::forward<Args>(args)...));
    }

private:
    std::string_view m_channel;
    std::string_view m_prefix;
};

/// For the engine's services: an effect that a real device would show, play or send.
template <class... Args>
void trace(fmt::format_string<Args...> format, Args&&... args)
{
    write_log(log_kind::trace, "", format, fmt::make_format_args(args...));
}

/// The script stack of the running call, as the engine words it for diagnostics. The engine runs no scripts, so it
/// names only itself.
std::string get_stack_trace();

/// How the engine calls into a module: an exception is reported as a fault and goes no further. False after one.
template <class Fn>
bool run_hook(std::string_view where, Fn&& hook)
{
    try {
        hook();
        return true;
    } catch (const std::exception& failure) {
        report_fault("exception in {}: {}", where, failure.what());
        return false;
    }
}

} // namespace city
