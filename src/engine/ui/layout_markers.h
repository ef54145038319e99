#pragma once

#include "engine/ui/widget.h"

namespace city {

/// The width of the layout's marker of that tag, a widget that only tells a window one of its frame's offsets; nothing
/// when the layout has no such marker.
std::optional<double> marker_width(const widget& root, std::string_view tag);

} // namespace city
