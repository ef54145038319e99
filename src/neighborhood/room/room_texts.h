#pragma once

#include "support/types.h"

/// Texts and checks that the clan room's windows share.
namespace city::neighborhood::room_texts {

/// "{cur_value} / {from_value}" in the game's words.
std::string progress_text(double current, double total);

/// Only an address on the web is fetched for a member's picture; anything else keeps the default one.
bool is_web_address(const std::optional<std::string>& url);

} // namespace city::neighborhood::room_texts
