/*
 * Keeps two structures in step: a list in arrival order, which settles the order of destruction,
 * and a table with the latest value of each type, which answers lookups.
 */
#include "support/type_map.h"

#include "support/error.h"

namespace city {

void type_map::clear()
{
    while (!m_entries.empty()) {
        // The entry leaves both structures before its destroy function runs, so a lookup from a
        // destructor no longer finds the dying value.
        const entry last = m_entries.back();
        m_entries.pop_back();
        // What ends before it stays to be found while this one ends.
        const auto earlier =
            std::find_if(m_entries.rbegin(), m_entries.rend(), [&](const entry& each) { return each.key == last.key; });
        if (earlier == m_entries.rend())
            m_latest.erase(last.key);
        else
            m_latest[last.key] = earlier->value;
        if (last.destroy)
            last.destroy(last.value);
    }
}

void* type_map::find(type_key key) const
{
    const auto found = m_latest.find(key);
    return found == m_latest.end() ? nullptr : found->second;
}

void type_map::put(type_key key, void* value, void (*destroy)(void*))
{
    // Null passes even over a live value, and find() then gives null, so the next value of that
    // type is accepted.
    if (value && find(key)) {
        if (destroy)
            destroy(value);
        fail("a value of that type is already there");
    }
    m_entries.push_back({key, value, destroy});
    m_latest[key] = value;
}

} // namespace city
