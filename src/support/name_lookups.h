#pragma once

#include <unordered_set>

#include "support/types.h"

namespace city {

/// While one lives, the names that the game looks up in what it reads from outside (a node of the state, a chat
/// message's parameters), whether what it read had them or not, each with the name of the node that it was looked
/// up in. Only the innermost hears them.
class name_lookups {
public:
    name_lookups();
    ~name_lookups();
    name_lookups(const name_lookups&) = delete;
    name_lookups& operator=(const name_lookups&) = delete;

    /// Looked up anywhere.
    bool contains(std::string_view name) const { return m_names.contains(name); }
    /// Looked up in a node of that name: a name is read where it stands, not wherever the word comes up.
    bool contains(std::string_view node, std::string_view name) const;
    /// For the readers: the name goes to the innermost that lives, if any.
    static void note(std::string_view name) { note("", name); }
    static void note(std::string_view node, std::string_view name);

private:
    /// Each name, with the nodes that it was looked up in: a state may hold thousands of nodes of other names.
    hashed_name_map<std::unordered_set<std::string, name_hash, std::equal_to<>>> m_names;
    name_lookups* m_outer;
};

} // namespace city
