#pragma once

#include <string_view>

/// The engine's text length as a player counts it: one for each character, an emoji sequence counting once.
namespace city::emoji {

/// Code points, where a sequence joined by zero-width joiners, or followed by variation selectors or skin tones,
/// counts as one. A broken byte counts as one.
int len(std::string_view text);

} // namespace city::emoji
