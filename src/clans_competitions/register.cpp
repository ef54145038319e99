/*
 * Adds the clans' competitions manager to the engine and then runs its script setup at once.
 */
#include "clans_competitions/register.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "engine/engine.h"

namespace city {

void register_clans_competitions(engine& host)
{
    auto& manager = host.add_component<clans_competitions::clans_competitions_manager>();
    manager.on_init_script(host);
}

} // namespace city
