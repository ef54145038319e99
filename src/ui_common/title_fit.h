#pragma once

#include "engine/ui/widget.h"

#include <optional>

namespace city {

/// Where a window's title stands on each class of device: the caption "dialog_title_caption" and its plate
/// "dialog_title_bevel" get an x and a width, and the window's main plate "bevel" a height. What a row leaves out, and
/// every other class of device, keeps the layout's.
struct title_fit {
    struct device_row {
        std::optional<double> title_x;
        std::optional<double> title_width;
        std::optional<double> bevel_height;
        /// Where the title's plate differs from its caption.
        std::optional<double> title_bevel_x;
        std::optional<double> title_bevel_width;
    };

    device_row tablet;
    device_row phone;
};

/// The announcement windows' title.
constexpr title_fit announce_title_fit{
    .tablet = {.title_x = 47, .title_width = 611, .bevel_height = 357},
    .phone = {.title_x = 21, .title_width = 407, .bevel_height = 240},
};

/// The title caption's font always shrinks to its width. The main plate keeps its bottom edge. A missing widget is
/// skipped.
void fit_dialog_title(const widget& window, const title_fit& fit);

} // namespace city
