/*
 * Answers the engine for a craft factory or shop: what a touch does, whether an action may run,
 * and where the status pictures go. Picking a product is sent on as a command for the slot that is
 * ready.
 */
#include "craft/factories/craft_object.h"

#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/factories/craft_objects_commands.h"
#include "engine/craft/craft_object_dlg_opener.h"
#include "engine/engine.h"
#include "engine/scene/scene_view.h"

namespace city::craft {

using craft_utils::get_craft_manager;

bool craft_object::process_touch_not_selected(vorn_action action)
{
    // The touch is taken over only for a pick with no room left in the shed; a capacity below 0
    // counts as full too.
    if (action != action_craft_pick || get_craft_manager().get_shed_capacity() > 0)
        return false;

    show_craft_object_dlg(native());
    framework().scene_view().focus_on_object(native(), true);
    craft_utils::show_storage_full_tooltip();
    return true;
}

bool craft_object::preprocess_action(vorn_action action, const vorn_action_params& /*params*/)
{
    // If this call starts the tutorial, the action is turned down, whatever it was.
    if (get_craft_manager().start_craft_tutorial())
        return false;
    return action != action_craft_pick || native().object_process_state == object_process_state_none;
}

callback craft_object::get_action_succes_callback(vorn_action action)
{
    if (action != action_create && action != action_delete)
        return {};
    return [] { get_craft_manager().factories_existing_state_checker(); };
}

std::string craft_object::get_status_image_path_impl(int /*subobject*/)
{
    return craft_process_end(native()) == 0 ? "status_standby" : "";
}

vector2 craft_object::get_status_image_offset(int index)
{
    // These match the moves below added up: (-30, 30), then (60, 2) further, is (30, 32).
    return index == 1 ? vector2(-30, 30) : index == 2 ? vector2(30, 32) : vector2();
}

vector2 craft_object::get_status_image_move_pos(int index)
{
    return index == 0 ? vector2(-30, 30) : index == 1 ? vector2(60, 2) : vector2();
}

void pick_finished_product(game_object& object, const vorn_action_params& /*params*/)
{
    // With no slot ready, nothing is sent.
    if (const std::optional<int> slot = slots_of(object).find_ready_slot())
        craft_objects_commands::craft_pick_contract(object, *slot);
}

} // namespace city::craft
