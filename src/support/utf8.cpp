/*
 * Splits text into code points, one string each, so a letter with a separate combining mark counts
 * as two.
 */
#include "support/utf8.h"

#include "support/containers.h"

#include <utf8.h>

namespace city::utf8 {

std::vector<std::string> characters(std::string_view text)
{
    // The checked iteration below throws on a broken sequence, so those are replaced first.
    const std::string valid = ::utf8::replace_invalid(text);
    std::vector<std::string> result;
    for (auto next = valid.begin(); next != valid.end();) {
        const auto first = next;
        ::utf8::next(next, valid.end());
        result.emplace_back(first, next);
    }
    return result;
}

int len(std::string_view text)
{
    return count_of(characters(text));
}

} // namespace city::utf8
