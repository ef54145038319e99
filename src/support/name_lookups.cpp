#include "support/name_lookups.h"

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

void name_lookups::note(std::string_view name)
{
    if (name_lookups* noted = innermost(); noted && !noted->contains(name))
        noted->m_names.emplace(name, true);
}

} // namespace city
