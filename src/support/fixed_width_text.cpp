/*
 * Walks the text once, adding to the height at each line break and keeping the widest line.
 */
#include "support/fixed_width_text.h"

#include <algorithm>

namespace city {

vector2 fixed_width_text_size(std::string_view text, double font_size, double width)
{
    constexpr double character_width_ratio = 0.5;
    constexpr double line_height_ratio = 1.2;
    const vector2 character = vector2(character_width_ratio, line_height_ratio) * font_size;
    vector2 size(0, text.empty() ? 0 : character.y);
    double line_width = 0;
    for (const char byte : text) {
        const bool continues_character = (byte & 0xC0) == 0x80;
        if (continues_character)
            continue;
        // At font size 10 and width 12, "abc" measures 10 by 24. The test for line_width > 0 lets
        // a character wider than the limit stand without an empty line before it.
        if (byte == '\n' || (width > 0 && line_width > 0 && line_width + character.x > width)) {
            size.y += character.y;
            line_width = 0;
        }
        if (byte != '\n')
            line_width += character.x;
        size.x = std::max(size.x, line_width);
    }
    return size;
}

} // namespace city
