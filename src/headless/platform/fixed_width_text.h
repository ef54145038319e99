#pragma once

#include "engine/ui/text_measure.h"

#include <string_view>

namespace city::headless {

/// Text without a renderer: every character is half as wide as the font is large, and a line 1.2 times as high.
/// Lines break at "\n" and before a character that would pass the width, never inside a character's bytes.
class fixed_width_text final : public text_measure {
public:
    vector2 measure(std::string_view text, const font_info& font, double width) const override;
};

} // namespace city::headless
