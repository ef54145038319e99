#pragma once

#include "engine/ui/widget.h"

namespace city {

/// Fits a bubble's height to the sections that it shows. The widgets added so far keep their distance from the top.
class bubble_stack {
public:
    bubble_stack(widget bubble, double spacing) : m_bubble(std::move(bubble)), m_spacing(spacing) {}

    /// A widget that the layout has already made room for. Each of the three answers its argument.
    widget add(const widget& placed);
    /// Shows the section, grows the bubble by it, and adds it.
    widget insert(const widget& section);
    /// Hides the section and closes its gap.
    widget remove(const widget& section) const;

    /// Only the resizing: of the bubble, and of its drawn frame "bubble" where it has one.
    void vertical_size_correction(const widget& section, bool is_inserted) const;

private:
    widget m_bubble;
    double m_spacing;
    std::vector<widget> m_placed;
};

} // namespace city
