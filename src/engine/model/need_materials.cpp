/*
 * Collects what the objects on the field still lack in building materials. Both functions visit
 * only types whose info lists materials and ask each object's scripting object for its lacks: one
 * sums them by type id, the other stops at a match.
 */
#include "engine/model/need_materials.h"

#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scriptable_game_object.h"

namespace city {
namespace {

/// Only the objects of a type built with materials may lack any (`scriptable_game_object::get_need_materials`).
bool is_built_with_materials(const object_info& info)
{
    return !info.materials.empty();
}

} // namespace

need_materials_by_rooms get_need_materials_by_rooms()
{
    need_materials_by_rooms::room_needs needs;
    field().read_objects_of_types(is_built_with_materials, [&](const game_object& object) {
        // Lacks come by type name and are stored by type id, so a name that find_info does not
        // know is skipped. Two objects lacking 3 and 4 of one material give 7.
        for (const auto& [material, lack] : object.scripting_object().get_need_materials())
            if (const object_info* info = find_info(material); info && lack > 0)
                needs[info->type_id] = bounded_sum(needs[info->type_id], lack);
    });
    // Stays empty when nothing is lacking, so the current room may have no entry.
    std::map<int, need_materials_by_rooms::room_needs> by_room;
    if (!needs.empty())
        by_room.emplace(game().room_id, std::move(needs));
    return need_materials_by_rooms(std::move(by_room));
}

game_object* find_object_lacking_materials(std::string_view material)
{
    return field().find_object_of_types_that(is_built_with_materials, [material](const game_object& object) {
        const item_amounts lacking = object.scripting_object().get_need_materials();
        return material.empty() ? !lacking.empty() : lacking.contains(material);
    });
}

} // namespace city
