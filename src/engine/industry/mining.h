#pragma once

#include "engine/model/object_info.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace city {

/// What the mining location's quarries and equipment name. Each member may be absent from a type, which differs from
/// a value of 0 or an empty list.
struct mining_info {
    explicit mining_info(json_view source);

    /// A quarry's limit of each resource, shown unchanged.
    std::optional<item_amounts> limits;
    /// Units per second.
    std::optional<std::map<std::string, double, std::less<>>> productivity_limits;
    /// In the type's order, "coins" among them.
    std::vector<std::string> resource_names;
    /// The first element of each requirement entry: a type name.
    std::optional<std::vector<std::string>> required;
    /// A building site, which can name the final stage of its building chain (`find_final_building_object`).
    bool is_buildsite = false;
};

const mining_info& get_mining_info(const object_info& info);

} // namespace city
