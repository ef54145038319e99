#pragma once

#include "support/types.h"

#include <algorithm>
#include <cstdint>

/// Arithmetic that stays within `largest_quantity`. What a reader gives is within it already.
namespace city {

constexpr std::int64_t bounded(std::int64_t value)
{
    return std::clamp(value, -largest_quantity, largest_quantity);
}

constexpr std::int64_t bounded_sum(std::int64_t a, std::int64_t b)
{
    return bounded(bounded(a) + bounded(b));
}

constexpr std::int64_t bounded_product(std::int64_t a, std::int64_t b)
{
    const double limit = largest_quantity;
    return static_cast<std::int64_t>(std::clamp(static_cast<double>(a) * static_cast<double>(b), -limit, limit));
}

/// Seconds as milliseconds, held within `largest_quantity` for times that a damaged state makes absurd.
constexpr millis bounded_msec(std::int64_t seconds)
{
    constexpr std::int64_t bound = largest_quantity / ms_per_second;
    return std::clamp(seconds, -bound, bound) * ms_per_second;
}

} // namespace city
