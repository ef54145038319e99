#pragma once

#include "support/json.h"

#include <string>
#include <vector>

namespace city {

/// A facet of an object info: the storage types that may stand in for a building material, and for a stand-in the
/// materials that it may replace. A stand-in is applied as the first material that it replaces.
struct any_material_info {
    explicit any_material_info(json_view source)
        : any_material_owners(source["any_material_owners"].texts()),
          any_material_items(source["any_material_items"].texts())
    {
    }

    const std::vector<std::string>& get_any_material_owners() const { return any_material_owners; }
    const std::vector<std::string>& get_any_material_items() const { return any_material_items; }

    std::vector<std::string> any_material_owners;
    std::vector<std::string> any_material_items;
};

/// A facet of an event building's stage: the item that its materials become as the event's competition points, and
/// the field object that its hints lead to.
struct event_stage_links {
    explicit event_stage_links(json_view source)
        : competition_point(source["competition_point"].text()), goto_object(source["goto_object"].text())
    {
    }

    std::string competition_point;
    std::string goto_object;
};

} // namespace city
