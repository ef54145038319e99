#pragma once

#include "engine/competitions/city_competition.h"
#include "engine/ui/widget.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// What the windows of the classic competition have in common.
namespace city::competitions {

/// Makes tabs of the world and local buttons.
void bind_top_tabs(const widget& window, const std::function<void(city_top_kind)>& on_chosen);
void mark_chosen_tab(const widget& window, city_top_kind chosen);

/// The text of a competition with a prefix has the key followed by "_" and the prefix; that of the default competition
/// has the key followed by `default_ending`.
std::string competition_text(
    std::string_view key, std::string_view prefix, std::string_view default_text, std::string_view default_ending = "");
std::string best_position_text();
std::string no_players_text();

/// Replaces the placeholders of a server text, each a pair of braces around at most one character, in their order.
/// `value_at` is asked with the placeholder's index; one for which it has nothing stays as it is.
std::string fill_placeholders(std::string_view text, const std::function<const std::string*(int)>& value_at);
std::string fill_placeholders_in_order(std::string_view text, const std::vector<std::string>& values);

/// The lines that a line feed ends, up to that many; `text` is left with the rest.
std::vector<std::string> take_lines(std::string_view& text, int most_lines);

} // namespace city::competitions
