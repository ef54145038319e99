#pragma once

#include "support/geometry.h"
#include "support/types.h"

#include <optional>
#include <string_view>

namespace city {
class game_object;
} // namespace city

/// Flies a dropped item's icon from where it appeared to a widget of the interface.
namespace city::chests::trunk_field_animation {

/// The flying icon's side, in screen units.
constexpr double icon_size = 50;
/// Where a flight goes when its target is not on the desktop.
constexpr std::string_view fallback_target = "quest_button";

/// `position` is a field point, or a screen point with `in_screen_pos`; without one, or when the icon's centre would
/// leave the screen, the icon starts in the middle of the screen. `complete_callback` runs once, when the flight ends
/// or at once when nothing flies.
void on_drop_trunk_for_pos(std::optional<vector2> position, std::optional<object_type_id> trunk_item_id,
    std::string_view target_tag, callback complete_callback, bool in_screen_pos);
/// From the field object's position; without an object, from the middle of the screen.
void on_drop_trunk(const game_object* field_object, std::optional<object_type_id> trunk_item_id,
    std::string_view target_tag, callback complete_callback);
rectangle get_center_of_screen(double size);

} // namespace city::chests::trunk_field_animation
