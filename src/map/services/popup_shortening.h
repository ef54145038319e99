#pragma once

#include "engine/ui/widget.h"

#include <vector>

namespace city {

/// A popup whose button is hidden loses the button's height and a margin; the widgets placed from its top move down
/// with it, so they keep their distance from the top edge.
inline void shorten_popup(const widget& popup, const widget& hidden, const std::vector<widget>& placed_from_top)
{
    constexpr double margin = 5;
    const double room = hidden.rect().height + margin;
    const rectangle own = popup.rect();
    popup.set_rect({own.x, own.y, own.width, own.height - room});
    for (const widget& placed : placed_from_top)
        placed.move_by({0, -room});
}

} // namespace city
