#pragma once

namespace city {

class game_object;
struct object_info;

/// The progress text of a building's stage, or its description when it has none.
const std::string& get_stage_name(const object_info& stage);

/// For a bubble's upgrade button: "Build" while the object is a building site, else "Improve".
std::string get_upgrade_caption(const game_object& object);

} // namespace city
