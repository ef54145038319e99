#pragma once

#include "engine/commands/command.h"
#include "support/types.h"

#include <string>

namespace city {
class game_object;
}

namespace city::ads {

/// "apply_materials_with_event": a video's units of a building material, into the buildsite as far as it lacks them
/// and the rest into the storage.
void apply_materials_with_event_init();
vorn_scriptable_command create_apply_materials_with_event_cmd(
    const std::string& cooldown_event_id, object_id item_id, const std::string& material_name);

/// The units of a material that a buildsite still lacks: 0 where it holds them all or needs none. The video's row is
/// offered and its command taken only while this is above 0.
amount material_units_lacking(const game_object& site, const std::string& material);

} // namespace city::ads
