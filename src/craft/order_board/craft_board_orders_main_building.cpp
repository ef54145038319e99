/*
 * Ties taps on the terminal and its status image to the craft manager and the building's
 * `custom_status`.
 */
#include "craft/order_board/craft_board_orders_main_building.h"

#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "engine/craft/custom_status.h"

namespace city::craft {

using craft_utils::get_craft_manager;

vorn_action craft_board_orders_main_building::get_default_action(vorn_action_params* /*params*/)
{
    return get_craft_manager().is_craft_orders_board_available() ? action_show_custom_dialog : action_nop;
}

bool craft_board_orders_main_building::preprocess_action(vorn_action /*action*/, const vorn_action_params& /*params*/)
{
    // Inverts the manager's answer: when `start_craft_tutorial` returns true, this returns false,
    // whichever action was asked for.
    return !get_craft_manager().start_craft_tutorial();
}

bool craft_board_orders_main_building::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name.clear();
    return true;
}

void craft_board_orders_main_building::upgrade_object(local_state& /*state*/, delegate_obj_info& /*services*/)
{
    // The board's monitor is redrawn through the manager after an upgrade.
    get_craft_manager().on_update_board_on_field();
}

std::string craft_board_orders_main_building::get_status_image_path_impl(int /*subobject*/)
{
    // `set_status_image` in `craft_field_monitor` writes this name; without the facet the path is
    // empty.
    const auto* status = native().facet<custom_status>();
    return status ? status->custom_status_image : "";
}

} // namespace city::craft
