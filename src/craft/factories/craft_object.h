/*
 * Declares how a craft factory or shop responds to touches, actions and status queries from the
 * engine. The class adds no fields: changing answers are read from the native object and the craft
 * manager at each call, while the rest are constants.
 */
#pragma once

#include "engine/craft/craft_object_base.h"

#include <string>

namespace city::craft {

/// The class of the craft factories and shops.
class craft_object final : public city_craft_object_base {
public:
    bool process_touch_not_selected(vorn_action action) override;
    bool preprocess_action(vorn_action action, const vorn_action_params& params) override;
    bool is_single_click_action(vorn_action action) override { return action == action_craft_pick; }
    // The callback is empty except after creating or deleting, when the manager checks again which
    // factories exist.
    callback get_action_succes_callback(vorn_action action) override;
    bool get_friends_help_avaliable() override { return false; }

    std::string get_status_image_path_impl(int subobject) override;
    // The offsets are written for indexes 0 to 2, so a higher limit needs new positions there.
    int get_visible_status_limit() override { return 3; }
    vector2 get_status_image_offset(int index) override;
    vector2 get_status_image_move_pos(int index) override;

    std::string get_metro_style_upgrade_script() override { return "craft_object_upgrade"; }
    std::string get_metro_style_upgrade_cell_script() override { return "craft_object_upgrade_cell"; }
};

/// What `action_craft_pick` does: takes the product that has waited longest.
void pick_finished_product(game_object& object, const vorn_action_params& params);

} // namespace city::craft
