#pragma once

#include "engine/plugged_interface.h"
#include "engine/scene/scriptable_game_object.h"

#include <optional>
#include <string>
#include <variant>

namespace city {

/// A bubble question is declined (the engine decides), answered with no bubble, or answered with a bubble's script.
struct bubble_declined {
    bool operator==(const bubble_declined&) const = default;
};
struct no_bubble {
    bool operator==(const no_bubble&) const = default;
};
using bubble_answer = std::variant<bubble_declined, no_bubble, std::string>;

/// A few questions that a feature answers for all its buildsites at once, without state of their own. An empty answer
/// leaves the question to the engine.
class buildsite_table {
public:
    template <class Value>
    using answer = std::optional<Value>;

    virtual ~buildsite_table() = default;

    // clang-format off
    virtual answer<vorn_action> get_default_action(vorn_action_params*) { return {}; }
    virtual answer<vorn_action> get_friends_action(vorn_action_params*) { return {}; }
    virtual answer<bool> preprocess_action(vorn_action, const vorn_action_params&) { return {}; }
    virtual answer<bool> is_single_click_action(vorn_action) { return {}; }
    virtual answer<bool> is_queued_action_object(vorn_action) { return {}; }
    virtual bubble_answer get_bubble_me_lua_script_name() { return bubble_declined(); }
    virtual bubble_answer get_bubble_friend_lua_script_name() { return bubble_declined(); }
    virtual answer<std::string> get_status_image_path_lua_impl() { return {}; }
    virtual answer<std::string> get_friends_status_image_path_lua_impl() { return {}; }
    virtual answer<std::string> get_on_player_field_status_image_path_lua_impl() { return {}; }
    virtual answer<bool> is_need_reload_status_texture_lua_impl() { return {}; }
    virtual answer<bool> is_need_transform_render_for_status() { return {}; }
    virtual answer<std::string> get_status_progress_key() { return {}; }
    virtual answer<std::string> get_progress_bar_key() { return {}; }
    virtual answer<bool> is_can_load_status_texture_on_friend_field() { return {}; }
    // clang-format on

    /// For the clan headquarters table: the type that it was last chosen for.
    std::string type;
};

/// Chooses the table of a buildsite; core plugs it in.
class buildsite_table_source : public plugged_interface<buildsite_table_source, "buildsite_table_source"> {
public:
    virtual ~buildsite_table_source() = default;

    /// Null when the table's feature is not part of the game.
    virtual buildsite_table* create_scriptable_game_object(const object_info& info) = 0;
};

/// A building that is built in stages. It asks its table first.
class vorn_buildsite_base : public vorn_building_base {
public:
    vorn_action get_default_action(vorn_action_params* params) override;
    vorn_action get_friends_action(vorn_action_params* params) override;
    bool preprocess_action(vorn_action action, const vorn_action_params& params) override;
    bool is_single_click_action(vorn_action action) override;
    bool is_queued_action_object(vorn_action action) override;
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    bool fill_bubble_content_friend(bubble_descriptor& bubble) override;
    std::string get_status_image_path_impl(int subobject) override;
    std::string get_friends_status_image_path(int subobject) override;
    std::string get_on_player_field_status_image_path(int subobject) override;
    bool is_need_reload_status_texture() override;
    bool is_need_transform_render_for_status() override;
    std::string get_status_progress_key() override;
    std::string get_progress_bar_key() override;
    bool is_can_load_status_texture_on_friend_field() override;

protected:
    buildsite_table& table();

private:
    buildsite_table m_no_answers;
};

} // namespace city
