/*
 * Presents the terminal to the engine as the way into the order board: some overrides give fixed
 * answers, while others ask the craft manager or read the building's `custom_status`.
 */
#pragma once

#include "engine/scene/scriptable_game_object.h"

#include <string>

namespace city::craft {

/// The class of the airport terminal: one tap opens the order board.
class craft_board_orders_main_building final : public vorn_building_base {
public:
    // Goes with the `action_show_custom_dialog` that `get_default_action` returns while the board
    // is available.
    std::string get_custom_dialog_script() override { return "craft_orders_dlg"; }
    vorn_action get_default_action(vorn_action_params* params) override;
    bool is_single_click_action(vorn_action) override { return true; }
    bool is_queued_action_object(vorn_action) override { return false; }
    bool preprocess_action(vorn_action action, const vorn_action_params& params) override;
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    void upgrade_object(local_state& state, delegate_obj_info& services) override;

    std::string get_status_image_path_impl(int subobject) override;
    bool is_need_transform_render_for_status() override { return true; }
    // The image name changes while the building stands, as orders become ready or stop being so.
    bool is_need_reload_status_texture() override { return true; }
    std::string get_status_progress_key() override { return ""; }
    std::string get_progress_bar_key() override { return ""; }
    std::string get_status_queued_key() override { return ""; }
};

} // namespace city::craft
