/*
 * Parses the arms facet of an object type; callers get a pointer to its equipment part, or null
 * when the source has no such block.
 */
#include "engine/military/military_helper_functions.h"

namespace city {

arms_info::arms_info(json_view source) : arms_type(source["arms_type"].text())
{
    if (const json_view equipment = source["military_equipment"])
        military_equipment = {equipment["arms_tag"].text()};
}

const military_equipment_info* military_helper_functions::get_military_equipment_info(const object_info& info)
{
    const auto& equipment = info.facet<arms_info>().military_equipment;
    return equipment ? &*equipment : nullptr;
}

} // namespace city
