#include "neighborhood/register.h"

#include "engine/engine.h"
#include "engine/module.h"
#include "neighborhood/core/neighborhood_manager.h"

namespace city {

void register_neighborhood(engine& host)
{
    using namespace neighborhood;

    auto& manager = host.add_component<neighborhood_manager>();
    manager.on_init_script(host);
    host.modules().start(manager, neighborhood_manager::name);
}

} // namespace city
