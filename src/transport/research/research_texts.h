#pragma once

#include <cstdint>
#include <string>

namespace city::transport {

/// "lev.4/10": the level and the last one after the localised level mark, with nothing between.
std::string level_text(std::int64_t level, std::int64_t last_level);

} // namespace city::transport
