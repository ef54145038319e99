/*
 * Counts the characters of a UTF-8 text as a player sees them, in one pass that adds a point only
 * when it neither extends nor is joined to the one before.
 */
#include "engine/platform/emoji.h"

#include <utf8.h>

namespace city::emoji {
namespace {

constexpr char32_t zero_width_joiner = 0x200D;

bool extends_previous(char32_t point)
{
    const bool is_variation_selector = point >= 0xFE00 && point <= 0xFE0F;
    const bool is_skin_tone = point >= 0x1F3FB && point <= 0x1F3FF;
    return is_variation_selector || is_skin_tone;
}

} // namespace

int len(std::string_view text)
{
    int count = 0;
    bool joins_next = false;
    for (auto at = text.begin(); at != text.end();) {
        std::uint32_t point = 0;
        const auto begin = at;
        if (utf8::internal::validate_next(at, text.end(), point) != utf8::internal::UTF8_OK) {
            at = begin + 1;
            ++count;
            joins_next = false;
            continue;
        }
        if (point == zero_width_joiner) {
            // A joiner adds nothing, and at the start of the text it has nothing to join, so the
            // next point still counts.
            joins_next = count > 0;
            continue;
        }
        if (!std::exchange(joins_next, false) && !(count > 0 && extends_previous(point)))
            ++count;
    }
    return count;
}

} // namespace city::emoji
