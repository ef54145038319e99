#pragma once

#include "engine/model/game_object.h"
#include "support/json.h"

#include <map>
#include <optional>
#include <string_view>

namespace city {

/// "building", "standby", "working", "abandoned" or "dirty"; none for any other name.
std::optional<vorn_object_state> object_state_by_name(std::string_view name);

/// The facet of a type whose states follow each other by its configuration: `"state_transitions": {"standby":
/// "dirty"}`, and `"is_buildingplace"` for a plot that waits for its building.
struct object_states_info {
    explicit object_states_info(json_view source);

    /// None for a state that the type does not name.
    std::optional<vorn_object_state> get_state_transition(vorn_object_state state) const;

    std::map<vorn_object_state, vorn_object_state> transitions;
    bool is_buildingplace = false;
};

} // namespace city
