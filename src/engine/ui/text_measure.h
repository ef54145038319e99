#pragma once

#include "engine/plugged_interface.h"
#include "engine/ui/widget.h"

#include <string_view>

namespace city {

/// How big a text is drawn, which only the renderer knows. The engine asks it wherever a window fits a box to a text
/// and wherever a caption shrinks its font to fit. The host plugs one in (`engine::plug_in<text_measure>`); without
/// one every text measures nothing.
class text_measure : public plugged_interface<text_measure, "text_measure"> {
public:
    virtual ~text_measure() = default;
    /// The widest line and the height of all the lines of `text` in `font`, its lines wrapped at `width` (0: only at
    /// its line breaks).
    virtual vector2 measure(std::string_view text, const font_info& font, double width) const = 0;
};

/// The size of a label whose layout gives none.
constexpr double default_font_size = 20;

/// The label's font, its size filled in when the layout gave none.
font_info font_of(const widget& label);

/// The plugged-in measure's answer.
vector2 measure_text(std::string_view text, const font_info& font, double width);

/// The size at which the label's caption is drawn: the font's own, or for a caption that shrinks to fit
/// (`set_text_adjust_font_size`) the largest whole size up to it at which the caption fits the label on one line.
double fitted_font_size(const widget& label);

} // namespace city
