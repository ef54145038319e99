#pragma once

#include "neighborhood/records/order_slot.h"

#include <vector>

namespace city {
class widget;
}

/// The pictures of a goal, nested one in another, as the quest buttons and the order cells show them.
namespace city::neighborhood::goal_images {

/// What becomes of a texture name of kind "standart".
enum class texture_rule {
    device_suffix, ///< The device's suffix, on the first picture only.
    gui_suffix,    ///< "_gui" on the first picture only.
};

/// One picture in `parent`, reusing its child "defult"; gives the widget to nest the next in, or `parent` when none
/// could be made.
widget create_goal_image(const goal_image& image, widget& parent, texture_rule rule, bool ignore_resolution_postfix);
/// Each picture in the one before, the first in `parent`. Nothing for a parent without a size.
void fill_nested(widget& parent, const std::vector<goal_image>& images, texture_rule rule);

} // namespace city::neighborhood::goal_images
