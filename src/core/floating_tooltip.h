#pragma once

#include "engine/ui/widget.h"

#include <optional>
#include <string_view>

/// The clans' floating tooltip. Features below the clans show it too, which is why it lives here.
namespace city::neighborhood_utils {

struct tooltip_colors {
    rgba font;
    rgba border;
};

struct tooltip_options {
    /// Caps the tooltip's width and position; the desktop's width by default.
    std::optional<double> border_right;
    vector2 text_box{1024, 64};
    surf_font_outline_type outline_type = surf_font_outline_type::single;
    callback on_complete; ///< When the tooltip begins to drift away.
};

/// A line of text that grows at a point of the desktop, then drifts upward and fades.
void show_tooltip(std::string_view text, vector2 center, const tooltip_colors& colors, tooltip_options options = {});

} // namespace city::neighborhood_utils
