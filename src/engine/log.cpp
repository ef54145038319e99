#include "engine/log.h"

#include "engine/engine.h"
#include "engine/platform/http.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {

void logger::hide(std::string_view secret)
{
    if (secret.empty())
        return;
    // The longer form first, so that the other does not break it up.
    for (std::string form : {percent_encode(secret), std::string(secret)})
        if (!contains(m_secrets, form))
            m_secrets.push_back(std::move(form));
}

void logger::write(log_kind kind, std::string_view channel, fmt::string_view format, fmt::format_args args) const
{
    if (!m_sink)
        return;
    std::string text = fmt::vformat(format, args);
    for (const std::string& secret : m_secrets)
        if (text.find(secret) != std::string::npos)
            text = replace_all(text, secret, "***");
    m_sink({kind, std::string(channel), std::move(text)});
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
