/*
 * Ties a plane on the field to its order in the model. The plane starts on standby with no timer,
 * and `notify_client` is called whenever it appears, is upgraded or ends a flight. When the
 * flight's time runs out, the tick marks the plane as arrived and brings the model's order into
 * line. The status picture follows the object state.
 */
#include "craft/airplanes/craft_plane_object.h"

#include "craft/airplanes/airplane_fleet.h"
#include "craft/airplanes/craft_airplane_orders_commands.h"
#include "craft/airplanes/craft_airplane_orders_manager.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"

namespace city::craft {

bool craft_plane_object::do_post_parse_state(const state_node& /*node*/)
{
    // What the node held for time and state is dropped, since both are derived from the order;
    // standby is the neutral start.
    native().process_end = 0;
    native().object_state = object_state_standby;
    return true;
}

void craft_plane_object::on_added_on_field()
{
    notify_client(info().type_id);
}

/// The next stage takes this one's place without being added to the field.
void craft_plane_object::upgrade_object(local_state&, delegate_obj_info&)
{
    notify_client(info().type_id);
}

bool craft_plane_object::local_proc_tick(const command_params&, local_state& state, delegate_obj_info&)
{
    native().process_end = 0;
    native().object_state = object_state_abandoned;
    show_at_airport(native(), false);

    craft_airplane_data& model = airplanes_manager().data();
    // The order is a copy, so the new time reaches the model only through the set below. It gets 0
    // left as of the state's server time, to agree with the object's cleared timer.
    if (std::optional<airplane_order> order = model.get_airplane_data_by_object_id(id())) {
        order->update_time(0, state.server_time());
        model.set_airplane_data_by_object_id(id(), std::move(*order));
    }
    notify_client(info().type_id);
    return true;
}

std::string craft_plane_object::get_status_image_path_impl(int /*subobject*/)
{
    // Abandoned is the state that the tick above sets on arrival, hence the ready picture for it.
    switch (native().object_state) {
    case object_state_abandoned: return "status_factory_ready";
    case object_state_working: return "status_in_route";
    case object_state_standby: return "craft_plane_ready_status";
    case object_state_dirty: return "craft_plane_dirty_status";
    default: return "";
    }
}

vorn_action craft_plane_object::get_default_action(vorn_action_params* /*params*/)
{
    return craft_utils::get_craft_manager().is_craft_orders_board_available() ? action_show_custom_dialog : action_nop;
}

bool craft_plane_object::fill_bubble_content_me(bubble_descriptor& bubble)
{
    // With no script name and a false result this class supplies no bubble content.
    bubble.lua_script_name.clear();
    return false;
}

} // namespace city::craft
