/*
 * Decides which recipes a building offers and whether one may be started, by different rules
 * inside and outside the tutorial. The put command asks the same functions, so a change here also
 * changes what it accepts.
 */
#include "craft/factories/craft_contract_utils.h"

#include "craft/production/craft_dlg_config.h"
#include "engine/craft/craft_info.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/quests/tutorial.h"

namespace city::craft::craft_contract_utils {
namespace {

bool is_left_out(const object_info& recipe)
{
    if (!is_tutorial_mode())
        return recipe.tutorial;
    // An everyday recipe steps aside only if its replacement exists; a name that finds nothing
    // leaves it in the list.
    return find_info(recipe.facet<craft_contract_info>().replace_on_tutorial) != nullptr;
}

} // namespace

contract_requirement get_required(const object_info& contract_info)
{
    return {misc_functions::check_requires_and_return_required(contract_info), contract_info.level};
}

bool check_requires(const object_info& contract_info)
{
    return misc_functions::check_requires(contract_info);
}

std::vector<std::string> visible_recipes(const object_info& building)
{
    std::vector<std::string> recipes;
    for (const std::string& type_name : building.facet<craft_object_info>().craft_contracts) {
        const object_info* recipe = find_info(type_name);
        // A name without info stays in the list and cannot end it, as it has no level to compare.
        if (recipe && is_left_out(*recipe))
            continue;
        recipes.push_back(type_name);
        // Tested after the push, so at level 5 recipes of levels 3, 6 and 8 give the first two.
        if (recipe && recipe->level > game().level)
            break;
    }
    return recipes;
}

bool is_recipe_available(const object_info& recipe)
{
    return is_tutorial_mode() ? recipe.tutorial : check_requires(recipe);
}

bool tutorial_allows(const object_info* recipe, int slot)
{
    if (!is_tutorial_mode())
        return true;
    // Without a recipe the question is about the cell alone.
    return slot == craft_dialog_cfg::tutorial_active_contract_slot_idx && (!recipe || recipe->tutorial);
}

} // namespace city::craft::craft_contract_utils
