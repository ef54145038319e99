/*
 * Loads texts from the data sections into one table and looks them up by key, falling back to the
 * caller's default. The free functions reach the engine's own table.
 */
#include "engine/platform/strings.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "support/containers.h"

namespace city {

string_table::string_table(const city_data& data)
{
    for (const auto& section : data.sections("strings"))
        for (const auto& [key, text] : section.content.members())
            set(key, text.text());
}

std::string string_table::load(std::string_view key, std::string_view default_text) const
{
    // Noted before the lookup, so keys that have no text count as asked too.
    if (m_remembers_asked && !m_asked.contains(key))
        m_asked.emplace(key, true);
    const auto* text = find_in(m_texts, key);
    return text ? *text : std::string(default_text);
}

void string_table::set(std::string_view key, std::string text)
{
    m_texts[std::string(key)] = std::move(text);
}

std::string tr(std::string_view key, std::string_view default_text)
{
    return framework().strings().load(key, default_text);
}

std::string get_client_string(std::string_view key)
{
    return framework().strings().get_client_string(key);
}

bool find_substring(std::string_view text, std::string_view piece)
{
    const auto same = [](char left, char right) {
        // The casts matter because tolower is undefined for negative values other than EOF, which
        // a plain char can hold.
        return std::tolower(static_cast<unsigned char>(left)) == std::tolower(static_cast<unsigned char>(right));
    };
    // An empty piece in an empty text makes the search return the end, so that case needs its own
    // test to count as found.
    return std::search(text.begin(), text.end(), piece.begin(), piece.end(), same) != text.end() || piece.empty();
}

std::string process_description_string(std::string_view text)
{
    return std::string(text);
}

} // namespace city
