#pragma once

#include <fmt/core.h>
#include <stdexcept>

namespace city {

/// The one exception type. Every host catches and logs it; in a command it is the refusal.
class error : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args)
{
    throw error(fmt::vformat(format, fmt::make_format_args(args...)));
}

} // namespace city
