#pragma once

#include "craft/production/production_stage.h"

#include <optional>
#include <string>
#include <vector>

namespace city {
struct object_info;
}

namespace city::craft {

/// The recipes that stand around the building.
class recipe_slots {
public:
    recipe_slots(production_stage& stage, const object_info& building) : m_stage(stage), m_building(building) {}

    /// Builds the slots of the recipes that the player is to see now, and answers their pictures for the drag tools.
    std::vector<contract_slot> create();
    void remove();

    /// The type names of those recipes, in slot order.
    const std::vector<std::string>& conveyor_contracts() const { return m_conveyor_contracts; }

private:
    int get_contract_slot_quantity() const;
    widget create_frame(int position);
    std::optional<contract_slot> fill(const widget& slot, int position, const object_info& recipe) const;

    production_stage& m_stage;
    const object_info& m_building;
    std::vector<std::string> m_conveyor_contracts;
    std::vector<widget> m_frames;
};

} // namespace city::craft
