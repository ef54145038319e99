/*
 * Holds what the classic windows share: tab handling, competition texts with their fallbacks, and
 * the splitting and filling of server texts. The text helpers work on plain strings and keep no
 * state, while the tab helpers act on the window passed in.
 */
#include "competitions/classic/classic_window_parts.h"

#include "engine/platform/strings.h"
#include "support/containers.h"

namespace city::competitions {
namespace {

/// The length of the placeholder with which the text begins; 0 when it begins with none.
std::size_t placeholder_length(std::string_view text)
{
    if (!text.starts_with('{'))
        return 0;
    // Accepts one character between the braces, as in "{0}"; "{ab}" is ordinary text. The size
    // check guards the read of the third character.
    if (text.size() > 2 && text[2] == '}')
        return 3;
    return text.starts_with("{}") ? 2 : 0;
}

} // namespace

void bind_top_tabs(const widget& window, const std::function<void(city_top_kind)>& on_chosen)
{
    const auto bind = [&](std::string_view tag, city_top_kind kind) {
        // The handler is copied into the action, so it may be called after this function has
        // returned.
        window.child(tag).set_button_type(city_theme_button_type::tab).set_action([on_chosen, kind] {
            on_chosen(kind);
        });
    };
    bind("tab_theme_button_world", city_top_kind::world);
    bind("tab_theme_button_local", city_top_kind::local);
}

void mark_chosen_tab(const widget& window, city_top_kind chosen)
{
    window.child("tab_bevel_world").set_visible(chosen == city_top_kind::world);
    window.child("tab_bevel_local").set_visible(chosen == city_top_kind::local);
}

std::string competition_text(
    std::string_view key, std::string_view prefix, std::string_view default_text, std::string_view default_ending)
{
    // A key K with prefix p becomes "K_p"; with no prefix the ending is added as it stands, so
    // "_default" gives "K_default".
    return tr(
        prefix.empty() ? fmt::format("{}{}", key, default_ending) : fmt::format("{}_{}", key, prefix), default_text);
}

std::string best_position_text()
{
    return tr("*CityCompetitionRewardsPanelBestPosition", "Congratulations, you are on first place!");
}

std::string no_players_text()
{
    return tr("*CityCompetitionRewardsCellDescription_error", "Failed to load the correct list of players");
}

std::string fill_placeholders(std::string_view text, const std::function<const std::string*(int)>& value_at)
{
    std::string result;
    // Placeholders are numbered by where they stand, not by the character inside: "{1} {0}" with
    // the values a and b gives "a b". Inserted values go straight to the result and are not
    // searched for placeholders.
    for (int index = 0; !text.empty();) {
        const std::size_t length = placeholder_length(text);
        const std::string_view piece = text.substr(0, std::max<std::size_t>(length, 1));
        const std::string* value = length > 0 ? value_at(index++) : nullptr;
        // A placeholder without a value is copied unchanged.
        result += value ? *value : piece;
        text.remove_prefix(piece.size());
    }
    return result;
}

std::string fill_placeholders_in_order(std::string_view text, const std::vector<std::string>& values)
{
    return fill_placeholders(text, [&](int index) { return element_at(values, index); });
}

std::vector<std::string> take_lines(std::string_view& text, int most_lines)
{
    std::vector<std::string> lines;
    // A line counts only when a break ends it: "a\nb\nc" gives a and b, and leaves "c" in the
    // caller's view even if more lines were allowed.
    for (auto end = text.find('\n'); end != text.npos && count_of(lines) < most_lines; end = text.find('\n')) {
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace city::competitions
