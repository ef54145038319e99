#pragma once

#include <string>

namespace city::boosters {

/// "x2", "x2.5".
std::string multiplier_text(double acceleration);
std::string current_acceleration_text(double acceleration);

} // namespace city::boosters
