#pragma once

#include "support/json.h"

#include <string>
#include <vector>

namespace city {

/// A facet of an object info: the buildings that must stand on the field, each at that stage or a later one.
struct object_requirements {
    explicit object_requirements(json_view source) : buildings(source["requires"].texts()) {}

    std::vector<std::string> buildings;
};

} // namespace city
