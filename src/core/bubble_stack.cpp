#include "core/bubble_stack.h"

namespace city {

widget bubble_stack::add(const widget& placed)
{
    m_placed.push_back(placed);
    return placed;
}

widget bubble_stack::insert(const widget& section)
{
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
    const double correction = (section.rect().height + m_spacing) * (is_inserted ? 1 : -1);
    for (const widget& resized : {m_bubble, m_bubble.find_child("bubble")})
        resized.set_height(resized.rect().height + correction);
    for (const widget& placed : m_placed)
        placed.move_by({0, correction});
}

} // namespace city
