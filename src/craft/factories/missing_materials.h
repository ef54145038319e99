#pragma once

#include "support/types.h"

#include <string>
#include <vector>

namespace city::craft {

struct missing_material {
    std::string type_name;
    amount quantity = 0; ///< Units lacking.

    bool operator==(const missing_material&) const = default;
};

using missing_materials = std::vector<missing_material>;

/// What the storage lacks for a reward map, in which the consumed quantities are negative.
missing_materials find_missing_materials(const item_amounts& rewards);

/// In tarvbucks. A material without an object info adds nothing.
amount price_of(const missing_materials& materials);

} // namespace city::craft
