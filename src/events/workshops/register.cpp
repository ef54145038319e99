#include "events/workshops/register.h"

#include "engine/engine.h"
#include "engine/scene/object_classes.h"
#include "events/workshops/christmas_warehouse_bubble.h"
#include "events/workshops/christmas_warehouse_capacity.h"

namespace city::new_year {

void register_workshops(engine& host)
{
    host.plug_in<christmas_warehouse_capacity>(&host.add_component<christmas_warehouse_capacity_module>());
    host.object_classes().add_class<christmas_warehouse_object>(christmas_warehouse_object::name);
    host.modules().add<christmas_warehouse_bubble>(christmas_warehouse_bubble::name);
}

} // namespace city::new_year
