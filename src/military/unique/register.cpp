/*
 * Makes the military unique buildings known to the engine: the object class of the building, then
 * the bubbles, the upgrade panel and the info dialog as modules.
 */
#include "military/unique/register.h"

#include "core/unique_up_bubble.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"
#include "military/unique/military_prototype_bubble.h"
#include "military/unique/military_unique_building_upgrade.h"
#include "military/unique/military_up_building.h"

namespace city::military {

void register_unique_buildings(engine& host)
{
    // The class refers to its bubble by name, so this has to be the name under which the bubble is
    // added to the modules below.
    host.object_classes().add_class<unique_up_building>("military_up_building", military_up_building_bubble::name);

    auto& modules = host.modules();
    modules.add<military_up_building_bubble>(military_up_building_bubble::name);
    modules.add<military_unique_building_upgrade>("military_unique_building_upgrade");
    modules.add<military_unique_upgrade_info_dlg>(military_unique_upgrade_info_dlg::name);
    modules.add<military_prototype_bubble>("military_prototype_bubble");
}

} // namespace city::military
