#pragma once

#include "engine/ui/window.h"

#include <optional>

namespace city {

struct title_limits {
    double caption_width;
    double bevel_width;
    std::optional<double> bevel_left;
};

/// Keeps a long title clear of the frame's buttons. Phones all have the same limits; a desktop has none.
void fit_frame_title(const window& framed, const title_limits& on_tablet);

} // namespace city
