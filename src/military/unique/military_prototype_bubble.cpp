/*
 * Fills the bubble over a prototype and sends its button to the factory for that prototype. The
 * object is looked up afresh when the bubble is filled and when the button is tapped, because it
 * may be gone by then.
 */
#include "military/unique/military_prototype_bubble.h"

#include "engine/engine.h"
#include "engine/military/military_catalogue.h"
#include "engine/military/military_config.h"
#include "engine/military/military_helper_functions.h"
#include "engine/model/field.h"
#include "engine/model/misc_functions.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"

namespace city::military {
namespace {

/// The prototype's own, or while that is not on the field, the first of its arms type.
const game_object* find_factory(const object_info& prototype)
{
    const object_info* factory = get_factory_by_prototype(prototype);
    // Without a factory of its own the prototype leads nowhere: the search by arms type below is
    // not tried.
    if (!factory)
        return nullptr;
    if (const game_object* own = misc_functions::find_object_on_field(factory->type_name))
        return own;
    // The fallback goes by the branch's quest tag, so it can find a factory of another type than
    // the prototype's own.
    const military_branch* branch = find_military_branch(prototype.facet<arms_info>().arms_type);
    return branch ? field().find_object_by_quest_tag(branch->factory) : nullptr;
}

} // namespace

void military_prototype_bubble::set_content()
{
    load_content("military_prototype_bubble");
    const game_object* object = get_object();
    if (!object)
        return;
    child("caption").set_caption(object->info().description);
    child("produce_button").set_action([this] { produce_button_action(); });
}

void military_prototype_bubble::produce_button_action() const
{
    const game_object* object = get_object();
    if (!object)
        return;
    // The tutorial goes first: while it can start, the tap starts it and the view does not move.
    if (tutorial().check_can_start_military_tutorial())
        return use_action(action_military_start_tutorial);
    if (const game_object* factory = find_factory(object->info()))
        framework().scene_view().focus_on_object(*factory);
}

} // namespace city::military
