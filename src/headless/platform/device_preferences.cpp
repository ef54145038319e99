/*
 * Keeps preferences in memory as text, in a map of groups that each map keys to values. Writing an
 * existing key replaces its value, and hand_over restores the pairs one by one into an engine's
 * store.
 */
#include "headless/platform/device_preferences.h"

#include "support/containers.h"

namespace city::headless {

void device_preferences::hand_over(preference_store& store) const
{
    for (const auto& [group, values] : m_groups)
        for (const auto& [key, value] : values)
            store.restore(group, key, value);
}

void device_preferences::write(std::string_view group, std::string_view key, std::string_view value)
{
    m_groups[std::string(group)][std::string(key)] = value;
}

void device_preferences::erase(std::string_view group, std::string_view key)
{
    erase_nested(m_groups, group, key);
}

} // namespace city::headless
