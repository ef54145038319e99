#pragma once

#include "support/types.h"

#include <functional>

namespace city {

/// A building's window that closes because its building has left the field calls this as it closes. While commands
/// are unanswered one of them may have taken the building away: should a refusal bring it back, `open_again` runs, so
/// that the window is open again as in the game that never sent that command. A building that stays away once nothing
/// is unanswered, or another room or field, drops it.
void open_again_if_brought_back(object_id building, std::function<void()> open_again);

} // namespace city
