/*
 * Keeps one engine-wide text in a component that the framework hands out, and traces each change
 * to it.
 */
#include "engine/commands/create_state.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace city {

void create_state_record::set_source(std::string_view source)
{
    m_source = std::string(source);
    trace("create_state source={}", source);
}

create_state_record& create_state()
{
    return framework().component<create_state_record>();
}

} // namespace city
