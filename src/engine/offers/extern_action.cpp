/*
 * Answers whether a named promotion runs in a room by asking the registered sources, so callers
 * needn't know which kind of offer owns it.
 */
#include "engine/offers/extern_action.h"

#include "engine/engine.h"
#include "engine/model/game.h"

namespace city {

millis running_extern_action::get_duration() const
{
    return end_time - game().get_server_time_msec();
}

void extern_action_registry::add_source(source find)
{
    m_sources.push_back(std::move(find));
}

std::optional<running_extern_action> extern_action_registry::get_active_action_by_name(
    std::string_view name, int room_id) const
{
    // Sources are asked in the order they were added, and the first answer wins.
    for (const source& find : m_sources)
        if (auto found = find(name, room_id))
            return found;
    return std::nullopt;
}

extern_action_registry& extern_action()
{
    return framework().component<extern_action_registry>();
}

void register_extern_action(engine& host)
{
    // Adds the registry once; later calls keep the sources already in it.
    if (!host.find_component<extern_action_registry>())
        host.add_component<extern_action_registry>();
}

} // namespace city
