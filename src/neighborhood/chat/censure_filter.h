#pragma once

#include <string>
#include <string_view>

/// The word filter of the texts that players write: the chat's lines and notices, and the clans' names and
/// descriptions.
namespace city::neighborhood::censure_filter {

/// The text with every obscene word masked, one "*" per character of the match (separators between its letters
/// included). A text without one comes back unchanged.
std::string censure(std::string_view text);

} // namespace city::neighborhood::censure_filter
