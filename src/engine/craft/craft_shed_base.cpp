/*
 * Turns an upgrade of the shed into free room by comparing the capacity of the current stage with
 * that of the stage that produces it.
 */
#include "engine/craft/craft_shed_base.h"

#include "engine/craft/craft_info.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"

namespace city {

void city_craft_shed_base::upgrade_object(local_state& /*state*/, delegate_obj_info& services)
{
    const auto& shed = info().facet<craft_shed_info>();
    for (const object_info* stage : services.get_object_info_provider().get_build_line_object_info(info().type_name)) {
        if (stage->produce != info().type_name)
            continue;
        // Only the difference is added, so stored goods keep their places: from 50 to 75 places
        // with 10 free, the resource becomes 35.
        const amount added = shed.shed_capacity - stage->facet<craft_shed_info>().shed_capacity;
        game().set_resource(shed.capacity_resource, game().get_resource(shed.capacity_resource) + added);
    }
}

} // namespace city
