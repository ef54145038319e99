#pragma once

#include "support/types.h"

#include <string>
#include <string_view>

namespace city {
class widget;
struct object_info;
} // namespace city

namespace city::craft {

class craft_manager;

constexpr std::string_view craft_need_build_factory_msgbox_name = "craft_need_build_factory_msgbox";

struct craft_need_build_factory_msgbox_params {
    int order_index = 0;
    const city::object_info* object_info = nullptr; ///< The factory to build.
    object_type_id material_type_id = 0;
};

namespace craft_utils {

craft_manager& get_craft_manager();

void show_need_build_factory_msgbox(
    int order_index, const object_info* needed_factory_object_info, object_type_id material_type_id);

/// Whether an object of a type with that quest tag stands on the field, read from the field at each call so that it
/// follows every change of it: a sale, a take-back, a state or another room. An empty tag names none.
bool has_object_with_quest_tag(std::string_view quest_tag);

/// The red line that floats up from the middle of the screen when something cannot be done.
void show_refusal_tooltip(std::string_view text);
void show_storage_full_tooltip();

/// Moves the widget sideways to the middle of that width.
void center_in(const widget& target, double width);

/// The device's texture of the type's shop picture in a size: "_small" or "_medium".
std::string shop_image(const object_info& info, std::string_view size);

} // namespace craft_utils
} // namespace city::craft
