/*
 * Measures text by passing the font's size and the width limit to the shared
 * fixed_width_text_size.
 */
#include "headless/platform/fixed_width_text.h"

#include "support/fixed_width_text.h"

namespace city::headless {

vector2 fixed_width_text::measure(std::string_view text, const font_info& font, double width) const
{
    return fixed_width_text_size(text, font.size, width);
}

} // namespace city::headless
