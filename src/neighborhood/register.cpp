#include "neighborhood/register.h"

#include "engine/engine.h"
#include "engine/module.h"
#include "neighborhood/commands/neighborhood_local_checks.h"
#include "neighborhood/core/neighborhood_manager.h"

namespace city {

void register_neighborhood(engine& host)
{
    using namespace neighborhood;

    auto& manager = host.add_component<neighborhood_manager>();
    manager.on_init_script(host);
    host.modules().start(manager, neighborhood_manager::name);
    local_checks::register_material_commands();
    local_checks::register_membership_commands();
    local_checks::register_room_item_commands();
}

} // namespace city
