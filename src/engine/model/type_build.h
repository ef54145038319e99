#pragma once

#include "engine/model/object_info.h"

namespace city {

/// Whether the step to a type's next stage builds the building or improves it.
enum class vorn_type_building { upgrade, constraction };

/// A stage that is still a building site has `"type_build": "constraction"`.
vorn_type_building get_type_build(const object_info& info);

} // namespace city
