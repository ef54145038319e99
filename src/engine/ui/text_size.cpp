/*
 * Measures a text in a label's font, wrapped at the width limit, then cuts each side to its own
 * limit; 0 sets none.
 */
#include "engine/ui/dialogs.h"
#include "engine/ui/text_measure.h"

namespace city {

vector2 dialog_service::calc_text_size(
    std::string_view text, const widget& label, double max_width, double max_height) const
{
    const vector2 size = measure_text(text, font_of(label), max_width);
    return {
        max_width > 0 ? std::min(size.x, max_width) : size.x, max_height > 0 ? std::min(size.y, max_height) : size.y};
}

} // namespace city
