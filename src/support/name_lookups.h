#pragma once

#include "support/types.h"

#include <string_view>

namespace city {

/// While one lives, the names that the game looks up in what it reads from outside (a node of the state, a chat
/// message's parameters), whether what it read had them or not. Only the innermost hears them.
class name_lookups {
public:
    name_lookups();
    ~name_lookups();
    name_lookups(const name_lookups&) = delete;
    name_lookups& operator=(const name_lookups&) = delete;

    bool contains(std::string_view name) const { return m_names.contains(name); }
    /// For the readers: the name goes to the innermost that lives, if any.
    static void note(std::string_view name);

private:
    hashed_name_map<bool> m_names;
    name_lookups* m_outer;
};

} // namespace city
