#include "engine/model/need_materials.h"

#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scriptable_game_object.h"

namespace city {

need_materials_by_rooms get_need_materials_by_rooms()
{
    need_materials_by_rooms::room_needs needs;
    field().read_objects([&](const game_object& object) {
        for (const auto& [material, lack] : object.scripting_object().get_need_materials())
            if (const object_info* info = find_info(material); info && lack > 0)
                needs[info->type_id] = bounded_sum(needs[info->type_id], lack);
    });
    std::map<int, need_materials_by_rooms::room_needs> by_room;
    if (!needs.empty())
        by_room.emplace(game().room_id, std::move(needs));
    return need_materials_by_rooms(std::move(by_room));
}

} // namespace city
