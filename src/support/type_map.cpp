#include "support/type_map.h"

namespace city {

void type_map::clear()
{
    while (!m_entries.empty()) {
        const entry last = m_entries.back();
        m_entries.pop_back();
        if (last.destroy)
            last.destroy(last.value);
    }
}

void* type_map::find(type_key key) const
{
    // From the back, so that a later value hides an earlier one without pulling it from under its users.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (it->key == key)
            return it->value;
    return nullptr;
}

void type_map::put(type_key key, void* value, void (*destroy)(void*))
{
    m_entries.push_back({key, value, destroy});
}

} // namespace city
