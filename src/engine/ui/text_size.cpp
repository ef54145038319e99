#include "engine/ui/dialogs.h"

namespace city {

vector2 dialog_service::calc_text_size(
    std::string_view text, const widget& label, double max_width, double max_height) const
{
    const std::string own_caption = label.caption();
    label.set_caption(text);
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    const vector2 size =
        label.size_of_caption({max_width > 0 ? max_width : unbounded, max_height > 0 ? max_height : unbounded});
    label.set_caption(own_caption);
    return size;
}

} // namespace city
