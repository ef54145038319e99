/*
 * Keeps a per-thread chain of live recorders, linked through m_outer; note writes into the newest
 * only.
 */
#include "support/name_lookups.h"

namespace city {
namespace {

name_lookups*& innermost()
{
    thread_local name_lookups* noted = nullptr;
    return noted;
}

} // namespace

// Recorders must be destroyed on their own thread in the reverse order of creation, or innermost()
// would point at a dead one.
name_lookups::name_lookups() : m_outer(std::exchange(innermost(), this)) {}

name_lookups::~name_lookups()
{
    innermost() = m_outer;
}

bool name_lookups::contains(std::string_view node, std::string_view name) const
{
    const auto found = m_names.find(name);
    return found != m_names.end() && found->second.contains(node);
}

void name_lookups::note(std::string_view node, std::string_view name)
{
    name_lookups* noted = innermost();
    if (!noted)
        return;
    auto found = noted->m_names.find(name);
    if (found == noted->m_names.end())
        found = noted->m_names.try_emplace(std::string(name)).first;
    if (!found->second.contains(node))
        found->second.emplace(node);
}

} // namespace city
