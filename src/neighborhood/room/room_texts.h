#pragma once

#include "support/types.h"

#include <string>

/// Texts and checks that the clan room's windows share.
namespace city::neighborhood::room_texts {

/// "{cur_value} / {from_value}" in the game's words.
std::string progress_text(double current, double total);

} // namespace city::neighborhood::room_texts
