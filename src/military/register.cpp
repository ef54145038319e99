#include "military/register.h"

#include "engine/collections/unique_building_controller.h"
#include "engine/engine.h"

namespace city {

void register_military(engine& host)
{
    host.add_component<unique_building_controller>();
}

} // namespace city
