#pragma once

#include "support/types.h"

#include <cstdint>
#include <string_view>

namespace city {

/// The engine's pure functions of the country.
struct vorn_country_utils {
    /// An integer from `min` to `max`, both included, that depends on its four arguments alone, so that anything
    /// drawn from it can be drawn again anywhere; `min` when `max` is below it.
    static std::int64_t random_in_interval(
        std::int64_t min, std::int64_t max, std::int64_t counter, std::string_view user_id);
};

} // namespace city
