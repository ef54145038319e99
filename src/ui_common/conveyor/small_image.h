#pragma once

#include "engine/ui/widget.h"

namespace city {
struct object_info;
}

namespace city::conveyor {

/// The picture's "_small" variant, if it has one.
void set_small_image(const widget& image, const object_info& info);

} // namespace city::conveyor
