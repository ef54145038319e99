#pragma once

#include "engine/scene/bubble.h"

namespace city {

/// What the bubbles of workshops begin with: the layout (the one with "_non_upgrade" behind its name when the
/// workshop's next stage is no buildsite), the workshop's name in "caption", "upgrade_button" into the upgrade page
/// and "force_button", which forces the contract. Null, with a log line, when the bubble has no object.
const game_object* fill_workshop_bubble_head(const bubble& owner, std::string_view layout, std::string_view log_name);

} // namespace city
