/*
 * Plays the storage flight for a single item by handing its type name and starting rectangle to
 * the barn animation, on the desktop.
 */
#include "engine/ui/goto_storage.h"

#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/windows.h"

namespace city {

void show_goto_storage_dialog(object_type_id type_id, const rectangle& screen_rect)
{
    const object_info* info = find_info(type_id);
    if (!info)
        return errlog("[ show_goto_storage_dialog ] no object type {}", type_id);
    city_barn_animation_impl flight;
    // The two lists go together: one name, and one rectangle to start from.
    flight.set_rewards_data({info->type_name}, {screen_rect});
    flight.show_barn_update_animation({.close_window = false, .need_raise = true}, desktop());
}

} // namespace city
