#pragma once

#include "engine/ui/widget.h"

namespace city::neighborhood {

/// An address that the engine may fetch a picture from: another player's profile text decides nothing else.
bool is_web_address(std::string_view address);

/// The device's default avatar, as the picture shown while loading and as the texture.
void show_default_avatar(const widget& image);

} // namespace city::neighborhood
