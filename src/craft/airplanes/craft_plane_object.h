#pragma once

#include "craft/airplanes/craft_airport_building.h"

#include <string>

namespace city::craft {

/// A cargo plane on the field. Its state and its flight time are the model's to set, from its order.
class craft_plane_object final : public craft_airport_building {
public:
    bool do_post_parse_state(const state_node& node) override;
    void on_added_on_field() override;
    void upgrade_object(local_state& state, delegate_obj_info& services) override;
    /// The flight is over. The server knows that without being told.
    bool local_proc_tick(const command_params& params, local_state& state, delegate_obj_info& services) override;
    bool need_send_command(vorn_server_cmd_type type) override { return type != server_cmd_mass_tick; }

    bool is_need_reload_status_texture() override { return true; }
    std::string get_status_image_path_impl(int subobject) override;

    vorn_action get_default_action(vorn_action_params* params) override;
    bool is_single_click_action(vorn_action) override { return true; }
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    std::string get_custom_dialog_script() override { return "craft_airplanes_dlg"; }
    std::string get_metro_style_upgrade_script() override { return "craft_airplanes_upgrade"; }
    bool need_close_modals_on_replace() override { return false; }
    bool need_select_on_replace() override { return false; }
};

} // namespace city::craft
