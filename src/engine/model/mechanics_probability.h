#pragma once

#include "support/types.h"

#include <string_view>

namespace city {

/// A tester's override of a mechanic's chance by name: 1 makes it happen, -1 keeps it from happening, and 0, where
/// none is set, leaves it to chance.
int mechanics_probability_for_tests(std::string_view mechanic);
void set_mechanics_probability_for_tests(std::string_view mechanic, int value);

} // namespace city
