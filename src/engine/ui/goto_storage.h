#pragma once

#include "support/geometry.h"
#include "support/types.h"

namespace city {

/// The item of that type flies from the screen rectangle into the storage, over every window. An id of no type shows
/// nothing.
void show_goto_storage_dialog(object_type_id type_id, const rectangle& screen_rect);

} // namespace city
