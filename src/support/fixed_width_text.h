#pragma once

#include "support/geometry.h"

#include <string_view>

namespace city {

/// The size of a text laid out in a fixed-width face: every character half as wide as the font is large, a line 1.2
/// times as high, lines broken at "\n" and before a character that would pass `width` (none when it is 0), never
/// inside a character's bytes. A measure for a host or a test without a renderer; the engine itself measures nothing
/// where no measure is plugged in.
vector2 fixed_width_text_size(std::string_view text, double font_size, double width);

} // namespace city
