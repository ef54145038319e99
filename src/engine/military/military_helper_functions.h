#pragma once

#include "engine/model/object_info.h"

#include <optional>
#include <string>

namespace city {

struct military_equipment_info {
    std::string arms_tag; ///< The arms type with "_item".
};

/// The facet of military buildings and prototypes.
struct arms_info {
    explicit arms_info(json_view source);

    std::string arms_type;
    std::optional<military_equipment_info> military_equipment;
};

namespace military_helper_functions {

/// What a military factory makes; null for any other type.
const military_equipment_info* get_military_equipment_info(const object_info& info);

} // namespace military_helper_functions
} // namespace city
