/*
 * Centers the list horizontally: y and height stay, x is floored to a whole number, and the cells
 * are rebuilt last.
 */
#include "ui_common/reward_strip.h"

namespace city {

void center_strip(const list_widget& strip, const widget& container, int cell_count, double cell_width, double width)
{
    const rectangle old = strip.rect();
    strip.set_rect({std::floor(container.rect().width / 2 - width / 2), old.y, width, old.height});
    strip.set_visible_count(cell_count).set_cell_width(cell_width).update_content();
}

} // namespace city
