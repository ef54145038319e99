#pragma once

#include "support/types.h"

namespace city {

/// Quantities and times from outside are cut to this, so that sums of them cannot overflow.
constexpr std::int64_t largest_quantity = 1'000'000'000'000'000;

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

} // namespace city
