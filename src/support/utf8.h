#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Texts as the player counts them. A broken sequence is one replacement character.
namespace city::utf8 {

std::vector<std::string> characters(std::string_view text);
int len(std::string_view text);

} // namespace city::utf8
