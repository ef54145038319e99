/*
 * Works out a base's equipment from the storage on every call, so there is no second count to keep
 * in step. The list of matching goods feeds the total, and the total is compared with the capacity
 * to tell whether the base is full.
 */
#include "engine/military/military_base.h"

#include "engine/collections/unique_building_controller.h"
#include "engine/military/military_config.h"
#include "engine/military/military_helper_functions.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"

namespace city {

military_stage_info::military_stage_info(json_view source)
    : arms_capacity(source["arms_capacity"].integer()), arms_lines(source["arms_lines"].texts())
{
}

const std::string& military_base::arms_type() const
{
    return m_stage.facet<arms_info>().arms_type;
}

std::vector<military_base::stored_arms> military_base::arms() const
{
    std::vector<stored_arms> stored;
    // Without this return, an empty type would match stored goods whose own arms type is empty.
    if (arms_type().empty())
        return stored;
    for (const auto& [type_name, quantity] : game().barn()) {
        const object_info* item = find_info(type_name);
        // Type names without object info and entries with nothing in stock are left out.
        if (item && quantity > 0 && item->facet<arms_info>().arms_type == arms_type())
            stored.push_back({type_name, quantity});
    }
    return stored;
}

amount military_base::arms_count() const
{
    amount count = 0;
    for (const stored_arms& kind : arms())
        count = bounded_sum(count, kind.quantity);
    return count;
}

amount military_base::arms_capacity() const
{
    const unique_building_controller* controller = get_unique_building_controller();
    // Without a controller the stage's capacity counts alone: a stage of 50 with a bonus of 10
    // gives 60, otherwise 50.
    return bounded_sum(
        m_stage.facet<military_stage_info>().arms_capacity, controller ? controller->get_military_base_capacity() : 0);
}

game_object* find_military_base(const object_info& equipment)
{
    const military_branch* branch = find_military_branch(equipment.facet<arms_info>().arms_type);
    return branch ? field().find_object_by_quest_tag(branch->base) : nullptr;
}

} // namespace city
