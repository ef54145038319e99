#pragma once

#include "support/geometry.h"
#include "support/types.h"

/// The fly of one item icon from the field or the screen to a button of the desktop.
namespace city::trunk_field_animation {

/// From `position` (a point of the field unless `on_screen`) to the desktop widget of `target_tag`, or to the quest
/// button when the desktop has none. Without a position, or when it is off the screen, the icon starts at the
/// screen's centre. Without an object info for the type id nothing flies and `on_end` runs at once.
void on_drop_trunk_for_pos(std::optional<vector2> position, object_type_id type_id, std::string_view target_tag,
    callback on_end, bool on_screen);

/// The middle of the screen, in desktop points.
vector2 get_center_of_screen();

} // namespace city::trunk_field_animation
