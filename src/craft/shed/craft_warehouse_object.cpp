/*
 * Lets a tap on the shed start the craft tutorial first and names the shed's status picture.
 */
#include "craft/shed/craft_warehouse_object.h"

#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "engine/platform/device.h"

namespace city::craft {

// Answers false when the tutorial has just started, and true otherwise, whatever the action is.
bool craft_warehouse_object::preprocess_action(vorn_action /*action*/, const vorn_action_params& /*params*/)
{
    return !craft_utils::get_craft_manager().start_craft_tutorial();
}

std::string craft_warehouse_object::get_status_image_path_impl(int /*subobject*/)
{
    return hdpi_texture_name("craft_warehouse_bubble");
}

} // namespace city::craft
