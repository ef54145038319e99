#include "support/name_lookups.h"

#include <algorithm>

namespace city {
namespace {

name_lookups*& innermost()
{
    thread_local name_lookups* noted = nullptr;
    return noted;
}

} // namespace

name_lookups::name_lookups() : m_outer(std::exchange(innermost(), this)) {}

name_lookups::~name_lookups()
{
    innermost() = m_outer;
}

bool name_lookups::contains(std::string_view node, std::string_view name) const
{
    const auto found = m_names.find(name);
    return found != m_names.end() && std::ranges::find(found->second, node) != found->second.end();
}

void name_lookups::note(std::string_view node, std::string_view name)
{
    name_lookups* noted = innermost();
    if (!noted)
        return;
    auto found = noted->m_names.find(name);
    if (found == noted->m_names.end())
        found = noted->m_names.emplace(name, std::vector<std::string>{}).first;
    if (std::ranges::find(found->second, node) == found->second.end())
        found->second.emplace_back(node);
}

} // namespace city
