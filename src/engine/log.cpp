#include "engine/log.h"

#include "engine/engine.h"

namespace city {

void logger::write(log_kind kind, std::string_view channel, fmt::string_view format, fmt::format_args args) const
{
    if (m_sink)
        m_sink({kind, std::string(channel), fmt::vformat(format, args)});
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
