#pragma once

#include "engine/ui/widget.h"

#include <optional>
#include <string_view>

namespace city {

struct dialog_init_arg;

/// The width of the layout's marker of that tag, a widget that only tells a window one of its frame's offsets; nothing
/// when the layout has no such marker.
std::optional<double> marker_width(const widget& root, std::string_view tag);

/// A tabbed window's frame from its layout's markers "title_args_bevel_offset", "custom_offset_right" and
/// "tab_shift".
dialog_init_arg tab_frame_markers(const widget& root);

} // namespace city
