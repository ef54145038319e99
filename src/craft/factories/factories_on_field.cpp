/*
 * Compares the field as it stands with the answer kept from an earlier look.
 */
#include "craft/factories/factories_on_field.h"

#include <utility>

namespace city::craft {

bool factories_on_field::stand()
{
    const bool stands = m_stands();
    if (!m_followed)
        m_followed = stands;
    return stands;
}

bool factories_on_field::stand_for_request()
{
    const bool stands = stand();
    if (!stands)
        m_followed = false;
    return stands;
}

bool factories_on_field::follow()
{
    const bool stands = m_stands();
    // With nothing kept, `value_or` yields the fresh answer itself, so a first call returns false.
    return std::exchange(m_followed, stands).value_or(stands) != stands;
}

} // namespace city::craft
