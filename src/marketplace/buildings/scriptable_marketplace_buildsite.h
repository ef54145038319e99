#pragma once

#include "engine/scene/buildsite.h"

#include <string>

namespace city::marketplace {

/// The own offers building, where the player sells: it wears the "money waits" icon on the player's field, and on a
/// visited field opens that player's offers when the player's global list shows one of them.
class scriptable_marketplace_my_offers_buildsite final : public buildsite_table {
public:
    bubble_answer get_bubble_me_lua_script_name() override;
    bubble_answer get_bubble_friend_lua_script_name() override;
    answer<bool> is_need_reload_status_texture_lua_impl() override { return true; }
    answer<bool> is_need_transform_render_for_status() override { return true; }
    answer<bool> is_can_load_status_texture_on_friend_field() override { return true; }
    answer<std::string> get_status_image_path_lua_impl() override;
    answer<std::string> get_on_player_field_status_image_path_lua_impl() override;
    answer<std::string> get_friends_status_image_path_lua_impl() override;
    answer<bool> is_single_click_action(vorn_action) override { return false; }
    answer<bool> is_queued_action_object(vorn_action) override { return false; }
    answer<vorn_action> get_default_action(vorn_action_params*) override;
    answer<vorn_action> get_friends_action(vorn_action_params*) override;
};

/// The global offers building, where the player buys; on a visited field only from the configured level.
class scriptable_marketplace_global_offers_buildsite final : public buildsite_table {
public:
    bubble_answer get_bubble_me_lua_script_name() override;
    bubble_answer get_bubble_friend_lua_script_name() override;
    answer<bool> is_need_transform_render_for_status() override { return true; }
    answer<std::string> get_status_image_path_lua_impl() override { return {}; }
    answer<std::string> get_friends_status_image_path_lua_impl() override { return {}; }
    answer<bool> is_single_click_action(vorn_action) override { return false; }
    answer<bool> is_queued_action_object(vorn_action) override { return false; }
    answer<vorn_action> get_default_action(vorn_action_params*) override;
    answer<vorn_action> get_friends_action(vorn_action_params*) override;
};

/// Whether the visited player's offers may be listed, which is also when the own offers building shows them.
bool can_show_status_for_global_offers_buildsite();

} // namespace city::marketplace
