#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

/// Search patterns, as device keys and flavour words are written: "^" anchors at the start of the text, "%d+" is one
/// or more decimal digits, a list in square brackets is any one of its characters, "." is any character, and every
/// other character stands for itself.
namespace city {

/// The 0-based position of the first match in the text.
std::optional<std::size_t> find_pattern(std::string_view pattern, std::string_view text);

} // namespace city
