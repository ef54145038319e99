#pragma once

#include "engine/commands/command.h"

#include <string>

namespace city::ads {

/// "apply_materials_with_event": a video's units of a building material, into the buildsite as far as it lacks them
/// and the rest into the storage.
void apply_materials_with_event_init();
vorn_scriptable_command create_apply_materials_with_event_cmd(
    const std::string& cooldown_event_id, object_id item_id, const std::string& material_name);

} // namespace city::ads
