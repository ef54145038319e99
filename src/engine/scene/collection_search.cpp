/*
 * Filters the field's objects by their resource collection type and finds the first one, or the
 * first one ready to collect from. The two camera jumps share one path: find a ready object, focus
 * the scene view on it, and report whether there was one.
 */
#include "engine/scene/collection_search.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"

namespace city {
namespace {

game_field::object_list objects_of(const collection_kind& kind)
{
    // The list is a local copy, so erasing the other kinds from it leaves the field as it was.
    auto objects = field().get_objects();
    std::erase_if(objects, [&](const game_object* object) {
        return object->scripting_object().get_resource_collection_type() != kind.resource_type;
    });
    return objects;
}

bool goto_ready_object(const collection_kind& kind)
{
    const game_object* object = find_ready_collection_object(kind);
    if (object)
        framework().scene_view().focus_on_object(*object);
    return object != nullptr;
}

} // namespace

game_object* find_collection_object(const collection_kind& kind)
{
    const auto objects = objects_of(kind);
    return objects.empty() ? nullptr : objects.front();
}

game_object* find_ready_collection_object(const collection_kind& kind)
{
    // Either sign is enough: a house counts with a pick as its auto action, or merely by being in
    // standby.
    for (game_object* object : objects_of(kind))
        if (object->scripting_object().get_auto_action() == action_pick || object->object_state == kind.preferred_state)
            return object;
    return nullptr;
}

bool goto_object_status_tax()
{
    return goto_ready_object(leisure_collection);
}

bool goto_object_status_population()
{
    return goto_ready_object(house_collection);
}

} // namespace city
