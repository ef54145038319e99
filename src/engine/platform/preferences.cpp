/*
 * Keeps text values by group and key in memory, and mirrors each change to the plugged link.
 * Numbers and flags are stored as text, so their getters and setters all go through get_string and
 * set_string. While no link is there, changes gather in m_unsent, and set_link replays them to the
 * next one.
 */
#include "engine/platform/preferences.h"

#include "engine/plugged_interface.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {

std::string preference_store::get_string(std::string_view group, std::string_view key, std::string_view fallback) const
{
    // Noted before the lookup, so that a value which is not held counts as asked for too.
    note_asked(group, key);
    const auto* values = find_in(m_groups, group);
    const auto* value = values ? find_in(*values, key) : nullptr;
    return value ? *value : std::string(fallback);
}

void preference_store::note_asked(std::string_view group, std::string_view key) const
{
    if (!m_remembers_asked)
        return;
    if (auto* asked = find_in(m_asked, group); !asked || !asked->contains(key))
        m_asked[std::string(group)].emplace(key);
}

bool preference_store::is_asked(std::string_view group, std::string_view key) const
{
    const auto* asked = find_in(m_asked, group);
    return asked && asked->contains(key);
}

std::int64_t preference_store::get_int(std::string_view group, std::string_view key, std::int64_t fallback) const
{
    return to_integer(get_string(group, key)).value_or(fallback);
}

bool preference_store::get_bool(std::string_view group, std::string_view key, bool fallback) const
{
    // Any number but 0 reads as true, so "2" is true, while a text such as "yes" gives the
    // fallback.
    return get_int(group, key, fallback) != 0;
}

void preference_store::restore(std::string_view group, std::string_view key, std::string value)
{
    m_groups[std::string(group)][std::string(key)] = std::move(value);
}

void preference_store::set_link(preferences_link* link)
{
    plug_link(m_link, link, "preferences_link");
    if (!m_link)
        return;
    // Only the last state of each key was kept: a value set to "1", then "2", then removed arrives
    // as one erase.
    for (const auto& [group, values] : std::exchange(m_unsent, {}))
        for (const auto& [key, value] : values) {
            if (value)
                m_link->write(group, key, *value);
            else
                m_link->erase(group, key);
        }
}

void preference_store::set_string(std::string_view group, std::string_view key, std::string value)
{
    if (m_link)
        m_link->write(group, key, value);
    else
        m_unsent[std::string(group)][std::string(key)] = value;
    // Comes last because it moves the value away, which the link or m_unsent needs first.
    restore(group, key, std::move(value));
}

void preference_store::set_int(std::string_view group, std::string_view key, std::int64_t value)
{
    set_string(group, key, to_text(value));
}

void preference_store::set_bool(std::string_view group, std::string_view key, bool value)
{
    set_int(group, key, value);
}

void preference_store::remove_dictionary(std::string_view group, std::string_view key)
{
    note_asked(group, key);
    const auto values = m_groups.find(group);
    if (values == m_groups.end())
        return;
    // A key that is not held sends no erase to the link and leaves nothing in m_unsent.
    if (const auto value = values->second.find(key); value != values->second.end()) {
        values->second.erase(value);
        if (m_link)
            m_link->erase(group, key);
        else
            m_unsent[std::string(group)][std::string(key)] = std::nullopt;
    }
    if (values->second.empty())
        m_groups.erase(values);
}

} // namespace city
