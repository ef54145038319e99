/*
 * Works out why an order's equipment cannot be produced yet and where to send the player.
 * Constructing equipment_obstacles follows one item to its factory and contract and records the
 * rank or building that each still waits for. find_missing_item applies this to the short slots of
 * an order, and find_obstacle turns the chosen result into dialog parameters, with ranks ahead of
 * prototypes and buildings.
 */
#include "military/orders/board/equipment_obstacles.h"

#include "engine/military/military_catalogue.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "military/military_requirements.h"
#include "military/military_utils.h"
#include "military/orders/board/order_cells.h"

namespace city::military {
namespace {

// The factory's quest tags are tried in their order, and the first one whose line lacks something
// decides.
const object_info* get_object_to_build_for_current_line(const object_info& factory)
{
    for (const std::string& tag : factory.quest_tags)
        if (const object_info* required = requirements::get_required_object_info_for_curret_line(tag))
            return required;
    return nullptr;
}

} // namespace

// Each stage needs the one before it: the factory is found from the item, and the contract from
// both. An early return leaves the later members null, which readers must take as unknown rather
// than as free of obstacles.
equipment_obstacles::equipment_obstacles(object_type_id item_id) : item(find_info(item_id))
{
    factory = item ? get_factory_by_material(item->type_name) : nullptr;
    if (!factory)
        return;
    // Filled in before the contract is looked up, so it is kept even when the factory has no
    // contract for the item.
    line_building = get_object_to_build_for_current_line(*factory);

    contract = get_contract_by_material(item->type_name, *factory);
    if (!contract)
        return;
    rank = requirements::get_rank_quest_to_complete(*contract);
    // These two can differ: this is the type that is lacking, while the field building is the info
    // of whichever stage of it stands now.
    required_stage = find_info(requirements::get_object_to_build_on_field_type(*contract));
    if (const game_object* standing = requirements::get_object_to_build_on_field(*contract))
        field_building = &standing->info();
}

bool need_prototype(const object_info* info)
{
    return info && !misc_functions::check_requires(*info);
}

object_type_id get_prototype_type_id(const object_info* info)
{
    const object_info* prototype = info ? requirements::get_required_prototype(*info) : nullptr;
    return prototype ? prototype->type_id : 0;
}

std::optional<equipment_obstacles> find_missing_item(const military_order& order)
{
    std::optional<equipment_obstacles> missing;
    for (const military_order_slot& slot : order.slots) {
        // Slots that are already filled do not count, so an order with nothing short yields an
        // empty result.
        if (slot.missing() == 0)
            continue;
        // Overwrites the previous candidate. If three slots are short and just the second waits
        // for a rank, the second replaces the first and the loop stops before the third.
        missing.emplace(slot.item_id);
        if (missing->rank || missing->field_building || missing->line_building ||
            get_prototype_type_id(missing->item) != 0)
            break;
    }
    return missing;
}

bool is_need_base_for_order(const military_order& order)
{
    for (const military_order_slot& slot : order.slots) {
        if (slot.missing() == 0)
            continue;
        const equipment_obstacles obstacles(slot.item_id);
        const object_info* building = obstacles.line_building ? obstacles.line_building : obstacles.field_building;
        if (!building)
            return false;
        if (military_utils::is_base(*building))
            return true;
    }
    return false;
}

std::optional<need_build_factory_params> find_obstacle(const military_order& order, const equipment_obstacles& missing)
{
    // A rank goes first, and its answer carries the quest without any type to build or visit.
    if (missing.rank)
        return {{.quest_ptr = missing.rank}};

    // The stage on the field takes precedence over what the line waits for.
    const object_info* building = missing.field_building ? missing.field_building : missing.line_building;
    const bool is_factory = building && military_utils::is_factory(*building);
    // A missing prototype is reported ahead of a factory, or when no building is known. A building
    // that is not a factory, such as a base, skips this step and is reported below.
    if (need_prototype(missing.item) && (is_factory || !building)) {
        const object_type_id prototype = get_prototype_type_id(missing.item);
        return {{.needed_type_id = prototype, .goto_type_id = prototype}};
    }
    // A stimulating order may be bought ahead of its factory, but not of its base.
    if (!building || (is_factory && is_stimulating(order) && !is_need_base_for_order(order)))
        return std::nullopt;
    // What is needed and where to go may differ: the player is told of the building but sent to
    // the required stage when that is known.
    const object_info& destination = missing.required_stage ? *missing.required_stage : *building;
    return {{.needed_type_id = building->type_id, .goto_type_id = destination.type_id}};
}

} // namespace city::military
