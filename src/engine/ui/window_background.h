#pragma once

#include "engine/ui/window.h"

#include <string_view>

namespace city {

/// Draws the picture behind the window's content in place of the theme's own background.
void set_background_resource(const window& target, std::string_view resource);

} // namespace city
