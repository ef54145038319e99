#pragma once

#include "engine/ui/widget.h"

namespace city {

/// How much of its texture an image shows: a piece that repeats, or all of it with its ends.
enum class image_source_type { part, fully };

void set_source_type(const widget& image, image_source_type type);

} // namespace city
