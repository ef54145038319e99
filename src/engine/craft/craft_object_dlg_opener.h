#pragma once

#include "engine/ui/window.h"

#include <string_view>

namespace city {

class game_object;

/// The production dialog: its module name and its tag.
constexpr std::string_view craft_object_dlg_name = "craft_object_dlg";

struct craft_object_dlg_params {
    object_id object = 0;
    /// The material whose recipe stands out; 0 for none.
    object_type_id select_material_id = 0;
};

/// Scenarios use it as the opener "show_craft_object_dlg", with `object` and an optional `material` type name.
window show_craft_object_dlg(const game_object& object, object_type_id material_type_id = 0);

} // namespace city
