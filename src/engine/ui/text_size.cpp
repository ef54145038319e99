#include "engine/ui/dialogs.h"

namespace city {

vector2 dialog_service::calc_text_size(
    std::string_view text, const widget& label, double max_width, double max_height) const
{
    const std::string own_caption = label.caption();
    label.set_caption(text);
    vector2 size{label.width_of_caption(), label.height_of_caption()};
    label.set_caption(own_caption);

    if (max_width > 0 && size.x > max_width)
        size = {max_width, size.y * std::ceil(size.x / max_width)};
    if (max_height > 0)
        size.y = std::min(size.y, max_height);
    return size;
}

} // namespace city
