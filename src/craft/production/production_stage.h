#pragma once

#include "craft/production/drag_tools.h"
#include "support/lifetime.h"

#include <algorithm>
#include <vector>

namespace city::craft {

/// The places of the production dialog where a tap does not close it.
class tap_areas {
public:
    /// Of a recipe slot or a contract cell, for as long as that lives.
    void add(const widget& slot_or_cell)
    {
        std::erase_if(m_areas, [](const widget& area) { return !area; });
        m_areas.push_back(slot_or_cell.child("available_tap_widget"));
    }

    void clear() { m_areas.clear(); }

    bool contain(vector2 point) const
    {
        return std::ranges::any_of(
            m_areas, [point](const widget& area) { return point.is_inside(area.screen_rect()); });
    }

private:
    std::vector<widget> m_areas;
};

/// What the production dialog lends to the building that it shows. It outlasts each of them.
struct production_stage {
    widget dialog;
    craft_dialog_cfg config;
    drag_tools tools;
    tap_areas available_tap_area_vector;
    object_type_id select_material_id = 0;
    /// The server has confirmed a dropped recipe.
    callback on_contract_put;
};

} // namespace city::craft
