#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The keys that a command goes out with, declared where it is registered, in the openers' form:
/// "item_id=ID target_klass=TYPE [quantity=N] goal=N...". `KEY=` always goes, `[KEY=]` may be left out; `N` and
/// `ID` are whole numbers, words between `|` the only values, and `...` a list, the key said again; a last
/// "[KEY=VALUE...]" lets other keys go too. "command" and "room_id" go with every command and are not declared.
class command_keys {
public:
    /// A declaration that is not of that form raises an error.
    command_keys(std::string_view text);
    command_keys(const char* text) : command_keys(std::string_view(text)) {}

    bool declares(std::string_view key) const;
    /// The keys that the command always goes out with, in their declared order.
    const std::vector<std::string>& required() const { return m_required; }
    /// The declaration as it was given.
    const std::string& describe() const { return m_text; }

private:
    std::string m_text;
    std::vector<std::string> m_names;
    std::vector<std::string> m_required;
    bool m_passes_others_on = false;
};

/// The keys that the clan adds to any command on its way out, which no command declares: the clan and the field's
/// time in a clan's room, and what the command counts towards the clan's quests.
constexpr std::string_view keys_added_on_the_way_out[] = {
    "neighborhood_id", "field_updated_at", "generated_quests_events"};

} // namespace city
