/*
 * Links a bubble to its field object by id, looking the object up at each use, so that an object
 * which has left the field turns actions into no-ops.
 */
#include "engine/scene/bubble.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/scene/scene_view.h"

namespace city {

game_object* bubble::get_object() const
{
    return find_object(m_object_id);
}

vorn_action_params bubble::create_action_params() const
{
    vorn_action_params params;
    if (const game_object* object = get_object())
        params.point = object->position;
    return params;
}

void bubble::use_action(vorn_action action, const vorn_action_params& params) const
{
    if (game_object* object = get_object())
        framework().scene_view().use_action(*object, action, params);
}

void bubble::on_touch(vector2, lumo_touch_action action)
{
    if (action == touch_action_release && redefined_callback) {
        // The copy keeps the callback alive while it runs, even if the tap replaces it or destroys
        // the bubble.
        const callback tapped = redefined_callback;
        tapped();
    }
}

void bubble::show_anew() const
{
    // Captures the id, not a pointer, since the object may be gone by the next turn.
    framework().post(guard([id = m_object_id] {
        if (game_object* object = find_object(id))
            framework().scene_view().select_object(*object);
    }));
}

void bubble::hide_bubble() const
{
    view().destroy();
}

} // namespace city
