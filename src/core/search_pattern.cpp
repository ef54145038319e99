/*
 * Tries a recursive match at each start position from the left, so the first success is the
 * leftmost one.
 */
#include "core/search_pattern.h"

#include "support/containers.h"

namespace city {
namespace {

bool matches_start(std::string_view pattern, std::string_view text)
{
    constexpr std::string_view digits_mark = "%d+";
    constexpr std::string_view digits = "0123456789";

    // Tested before the text, so that a pattern used up exactly at the end of the text still
    // matches.
    if (pattern.empty())
        return true;
    if (text.empty())
        return false;

    const std::string_view rest = text.substr(1);
    // Ends the run of digits as early as it can and extends it on failure: "%d+5" on "125" takes
    // 1, fails on 2, takes 2, then matches 5.
    if (pattern.starts_with(digits_mark))
        return contains(digits, text[0]) &&
            (matches_start(pattern.substr(digits_mark.size()), rest) || matches_start(pattern, rest));
    // A bracket that is never closed stands for itself.
    if (const std::size_t end = pattern.find(']'); pattern.starts_with('[') && end != std::string_view::npos)
        return contains(pattern.substr(1, end - 1), text[0]) && matches_start(pattern.substr(end + 1), rest);
    return (pattern[0] == '.' || pattern[0] == text[0]) && matches_start(pattern.substr(1), rest);
}

} // namespace

std::optional<std::size_t> find_pattern(std::string_view pattern, std::string_view text)
{
    if (pattern.starts_with('^'))
        return matches_start(pattern.substr(1), text) ? std::optional<std::size_t>(0) : std::nullopt;
    for (std::size_t position = 0; position < text.size(); ++position)
        if (matches_start(pattern, text.substr(position)))
            return position;
    return pattern.empty() ? std::optional<std::size_t>(0) : std::nullopt;
}

} // namespace city
