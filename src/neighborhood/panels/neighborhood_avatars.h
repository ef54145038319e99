#pragma once

#include "engine/ui/widget.h"

namespace city::neighborhood {

/// The device's default avatar, as the picture shown while loading and as the texture.
void show_default_avatar(const widget& image);

} // namespace city::neighborhood
