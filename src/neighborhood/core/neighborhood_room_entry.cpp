// Entering the clan's room and finding one's way in it.

#include "engine/engine.h"
#include "engine/model/misc_functions.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "neighborhood/core/neighborhood_manager.h"

namespace city::neighborhood {

void neighborhood_manager::focus_on_object_with_name(const std::optional<std::string>& name) const
{
    if (!name)
        return;
    game_object* object = misc_functions::find_object_on_field(*name);
    if (!object)
        object = framework().quests_processor().find_object_on_field_by_quest_tag(*name);
    if (object)
        framework().scene_view().focus_on_object(*object, true);
}

} // namespace city::neighborhood
