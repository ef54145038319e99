#pragma once

#include "engine/ui/list.h"

namespace city {

/// Makes the strip that wide, to show that many cells in the middle of the container, and builds them.
void center_strip(const list_widget& strip, const widget& container, int cell_count, double cell_width, double width);

} // namespace city
