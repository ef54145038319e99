#pragma once

#include "engine/ui/widget.h"

#include <utility>
#include <vector>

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

/// The sections of a bubble that stand one above another from its foot up, in the order they are added: the layout's
/// "bottom_offset" below the first and its "element_offset" between each two. The bubble's height ends above the last.
class bubble_column {
public:
    /// Hides the sections that were added before and forgets them.
    void clear();
    /// Each of the two answers its argument.
    widget add(const widget& section);
    /// Shows the sections, places them and fits the bubble to them.
    void lay_out(const widget& bubble) const;

private:
    std::vector<widget> m_sections;
};

} // namespace city
