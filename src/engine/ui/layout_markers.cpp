#include "engine/ui/layout_markers.h"

namespace city {

std::optional<double> marker_width(const widget& root, std::string_view tag)
{
    const widget marker = root.find_child(tag);
    return marker ? std::optional(marker.rect().width) : std::nullopt;
}

} // namespace city
