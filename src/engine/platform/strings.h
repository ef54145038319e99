#pragma once

#include "support/types.h"

#include <string>
#include <string_view>

namespace city {

class city_data;

/// Localised texts (keys beginning with '*') and the texts that the server provides (plain keys).
class string_table {
public:
    /// From the "strings" sections.
    explicit string_table(const city_data& data);

    std::string load(std::string_view key, std::string_view default_text) const;
    /// A server-provided text; empty when there is none.
    std::string get_client_string(std::string_view key) const { return load(key, ""); }

    void set(std::string_view key, std::string text);
    /// From now on the table notes each key that the game loads, for `is_asked`: a host that checks its own texts asks
    /// for it, and the game alone keeps no such list.
    void remember_asked() { m_remembers_asked = true; }
    /// Whether the game has loaded the text of that key, held or not, since `remember_asked`.
    bool is_asked(std::string_view key) const { return m_asked.contains(key); }

private:
    hashed_name_map<std::string> m_texts;
    mutable hashed_name_map<bool> m_asked;
    bool m_remembers_asked = false;
};

/// Short for `framework().strings().load(...)` and `.get_client_string(...)`.
std::string tr(std::string_view key, std::string_view default_text);
std::string get_client_string(std::string_view key);
/// Whether `piece` occurs in `text`, letter case aside.
bool find_substring(std::string_view text, std::string_view piece);
/// The engine's own markup of a description: none is known, and the text comes back as it is.
std::string process_description_string(std::string_view text);

} // namespace city
