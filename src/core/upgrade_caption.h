#pragma once

#include <string>

namespace city {

class game_object;

/// For a bubble's upgrade button: "Build" while the object is a building site, else "Improve".
std::string get_upgrade_caption(const game_object& object);

} // namespace city
