/*
 * Fits bubbles to their sections in two ways. bubble_stack works by differences, shifting what it
 * holds and resizing the bubble by one section at a time. bubble_column computes each position and
 * the height afresh in lay_out, which can therefore be repeated.
 */
#include "core/bubble_stack.h"

namespace city {

widget bubble_stack::add(const widget& placed)
{
    m_placed.push_back(placed);
    return placed;
}

widget bubble_stack::insert(const widget& section)
{
    // The correction runs before the section is added, so the section is not shifted by its own
    // height.
    vertical_size_correction(section.show(), true);
    return add(section);
}

widget bubble_stack::remove(const widget& section) const
{
    vertical_size_correction(section.hide(), false);
    return section;
}

void bubble_stack::vertical_size_correction(const widget& section, bool is_inserted) const
{
    if (!section)
        return;
    // A section 40 high with a spacing of 5 gives 45 when inserted and -45 when removed.
    const double correction = (section.rect().height + m_spacing) * (is_inserted ? 1 : -1);
    for (const widget& resized : {m_bubble, m_bubble.find_child("bubble")})
        resized.set_height(resized.rect().height + correction);
    for (const widget& placed : m_placed)
        placed.move_by({0, correction});
}

void bubble_column::clear()
{
    for (const widget& section : m_sections)
        section.hide();
    m_sections.clear();
}

widget bubble_column::add(const widget& section)
{
    m_sections.push_back(section);
    return section;
}

void bubble_column::lay_out(const widget& bubble) const
{
    const widget element_offset = bubble.find_child("element_offset");
    const double gap = element_offset ? element_offset.rect().height : 0;
    const widget bottom_offset = bubble.find_child("bottom_offset");
    double position = bottom_offset ? bottom_offset.rect().height : 0;
    for (const widget& section : m_sections) {
        rectangle rect = section.show().rect();
        rect.y = position;
        section.set_rect(rect);
        position += rect.height + gap;
    }
    // With a bottom offset of 10, a gap of 5 and sections of 20 and 30, they stand at 10 and 35
    // and the height is 70; the last gap remains as the upper margin.
    bubble.set_height(position);
}

} // namespace city
