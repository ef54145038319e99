/*
 * Answers what blocks a contract or a production line by chaining look-ups. The starting point is
 * the name of the requirement that a type still lacks; from there the code moves on to the
 * prototype that yields it, the place of that prototype, the rank that unlocks it, or an object on
 * the field. A link that is missing ends the chain with null or switches to the fallback of that
 * look-up.
 */
#include "military/military_requirements.h"

#include "engine/military/military_catalogue.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"

namespace city::military::requirements {
namespace {

using misc_functions::check_requires_and_return_required;
using misc_functions::find_object_on_field;
using misc_functions::has_place;

// The rank is found through the missing requirement and not through the type itself, so a type
// that lacks nothing has no rank to wait for.
const vorn_quest* rank_that_unlocks(const object_info& info)
{
    const std::string required = check_requires_and_return_required(info);
    return required.empty() ? nullptr : quests_processor().get_achivement_by_unlock(required);
}

} // namespace

const object_info* get_required_prototype(const object_info& info)
{
    return get_prototype_by_material(check_requires_and_return_required(info));
}

const object_info* get_require_object_info(const object_info& info)
{
    const std::string required = check_requires_and_return_required(info);
    return find_object_on_field(required) ? find_info(required) : get_prototype_by_material(required);
}

const object_info* get_required_object_info_for_curret_line(std::string_view line_quest_tag)
{
    const object_info* line = find_info(line_quest_tag);
    if (!line)
        return nullptr;
    // The line's own requirement comes before that of its place, which is consulted when the first
    // look-up finds nothing.
    if (const object_info* required = get_require_object_info(*line))
        return required;
    const object_info* place = has_place(*line);
    return place ? get_require_object_info(*place) : nullptr;
}

const vorn_quest* get_rank_quest_for_place(const object_info& info)
{
    const object_info* place = has_place(info);
    return place ? rank_that_unlocks(*place) : nullptr;
}

const vorn_quest* get_rank_quest_to_complete(const object_info& contract)
{
    // A contract whose product has no object info is given no rank.
    if (!find_info(contract.produce_model))
        return nullptr;
    const object_info* prototype = get_required_prototype(contract);
    // Once a prototype is found, its place alone decides: if that yields no rank, the contract's
    // own requirement is not tried.
    return prototype ? get_rank_quest_for_place(*prototype) : rank_that_unlocks(contract);
}

std::string get_object_to_build_on_field_type(const object_info& contract)
{
    const object_info* prototype = get_required_prototype(contract);
    const object_info* place = prototype ? has_place(*prototype) : nullptr;
    // Falls back to the contract in two cases: no prototype is required, or the prototype has no
    // place.
    return check_requires_and_return_required(place ? *place : contract);
}

game_object* get_object_to_build_on_field(const object_info& contract)
{
    return find_object_on_field(get_object_to_build_on_field_type(contract));
}

game_object* get_object_to_show_on_field(const object_info* info)
{
    return info ? find_object_on_field(info->type_name) : nullptr;
}

} // namespace city::military::requirements
