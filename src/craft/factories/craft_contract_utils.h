#pragma once

#include <string>
#include <vector>

namespace city {
struct object_info;
}

namespace city::craft::craft_contract_utils {

struct contract_requirement {
    std::string required; ///< Empty when nothing but the level can be in the way.
    int level = 0;
};

contract_requirement get_required(const object_info& contract_info);
bool check_requires(const object_info& contract_info);

/// The recipes of the building that the production window shows, in its order. The tutorial's recipes show only
/// during the tutorial, in place of their everyday twins, and the list ends with the first recipe above the player's
/// level: one lock to look forward to.
std::vector<std::string> visible_recipes(const object_info& building);
/// Whether the window lets the recipe go: during the tutorial only the tutorial's, else one whose requirements are met.
bool is_recipe_available(const object_info& recipe);
/// Outside the tutorial any cell takes a recipe; during it only the tutorial's recipe, into the first cell.
bool tutorial_allows(const object_info* recipe, int slot);

} // namespace city::craft::craft_contract_utils
