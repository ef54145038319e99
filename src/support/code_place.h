#pragma once

#include <cstdint>

namespace city {

/// Where in the code a call was made, taken as a defaulted parameter: `void write(code_place where = {})` names the
/// caller's file and line. It stands in for `std::source_location`, which not every compiler of a port has.
class code_place {
public:
    constexpr code_place(const char* file = __builtin_FILE(), std::uint_least32_t line = __builtin_LINE())
        : m_file(file), m_line(line)
    {
    }

    constexpr const char* file_name() const { return m_file; }
    constexpr std::uint_least32_t line() const { return m_line; }

private:
    const char* m_file;
    std::uint_least32_t m_line;
};

} // namespace city
