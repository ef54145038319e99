#pragma once

#include "engine/model/game_object.h"
#include "engine/notifications.h"
#include "engine/scene/action.h"
#include "engine/scene/scene_renderer.h"
#include "engine/ui/widget.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace city {

class game_field;
class game_object;
class vorn_command;
struct object_info;

/// How an object comes onto the field.
enum class vorn_tool_type { buy, move_from_barn, multi };

class scene_view_service;

/// The field's tool as windows request actions of it: at once, or scheduled behind what the player has queued. A
/// scheduled action runs on a later turn and is pending until then.
class tool_context {
public:
    explicit tool_context(scene_view_service& scene) : m_scene(scene) {}

    /// The action with what to do when its command is answered, as `scene_view_service::use_action` takes it. A
    /// scheduled action whose object has gone by its turn fails.
    void use_action(game_object& object, vorn_action action, const vorn_action_params& params, callback on_success,
        callback on_error, bool schedule);
    bool is_action_scheduled(vorn_action action) const;
    /// Closes the selected object's bubble and keeps the selection.
    void hide_bubble() const;

private:
    struct scheduled_action {
        object_id object = 0;
        vorn_action action = action_non;
        vorn_action_params params;
        callback on_success;
        callback on_error;
    };

    void run_next_scheduled();

    scene_view_service& m_scene;
    std::deque<scheduled_action> m_scheduled;
    lifetime m_life;
};

/// The field as the player sees and handles it: the camera, the selection with its bubble, and actions.
class scene_view_service {
public:
    using action_handler = std::function<void(game_object& object, const vorn_action_params& params)>;

    scene_view_service(game_field& field, notification_center& notifications);

    /// A finger on the object: its single-click action runs; otherwise it is selected and shows its bubble, and a tap
    /// on the selected object runs its default action.
    void tap_object(game_object& object);

    /// Runs the action as if the player had chosen it, unless the object's `preprocess_action` refuses.
    void use_action(game_object& object, vorn_action action, const vorn_action_params& params = {});
    /// The same, with what to do when the action's command is answered. An action that sends no command counts as
    /// failed.
    void use_action(game_object& object, vorn_action action, const vorn_action_params& params, callback on_success,
        callback on_error);
    tool_context& get_tool_context() { return m_tool_context; }
    /// What an action does; it replaces an earlier handler.
    void add_action(vorn_action action, action_handler handler);
    /// A feature's own way with an action for the objects that it claims, such as a global station's trains: true
    /// when it has taken the action, whose handler then does not run.
    using action_claim = std::function<bool(game_object& object, const vorn_action_params& params)>;
    void add_action_claim(vorn_action action, action_claim claim);
    /// What a feature adds to the command of an action of the engine's, at the point where the action adds it.
    using command_extra = std::function<void(const game_object& object, vorn_command& command)>;
    void add_command_extra(vorn_action action, command_extra extra);
    /// For a handler: adds to its command what the features add to the action's.
    void add_command_extras(vorn_action action, const game_object& object, vorn_command& command) const;
    /// For a handler: schedules the action's command with the object's id as "item_id", and with what the object's
    /// class wants done on its success.
    void send_action_command(game_object& object, vorn_action action, vorn_command command);
    /// Buys a new object, as the shop does.
    void place_object(const object_info& info, vector2 position);
    /// The same by type name, as the city view takes a purchase; false for an unknown type.
    bool on_object_purchased(std::string_view type_name, vector2 position);
    /// The same, with how many more of its kind the field may still take (0 or less for no limit): true when the
    /// player goes on to place it, as the device has it do (`device_effects::on_object_purchased`).
    bool on_object_purchased(std::string_view type_name, vector2 position, int allowed);
    /// The same with the tool that places it: `move_from_barn` takes a stored building, and is false while none is
    /// stored or the type is no building.
    bool on_object_purchased_type(std::string_view type_name, vector2 position, vorn_tool_type tool);
    /// The point of the field in the middle of the screen.
    vector2 get_field_view_center() const { return m_view_center; }
    /// The player has scrolled the field: that point of it is in the middle of the screen now. Unlike
    /// `focus_on_object`, it writes no line and keeps the selection; its bubble goes along with its object.
    void set_field_view_center(vector2 point);

    void focus_on_object(const game_object& object, bool animated = true);
    /// The camera goes to the object, and no bubble is left open.
    void focus_on_object_without_bubble(const game_object& object, bool animated = true);
    /// The camera's zoom: 1 is the field at its natural size.
    double get_zoom() const { return m_zoom; }
    void set_zoom(double zoom) { m_zoom = zoom; }
    // Where the field is drawn, as the renderer answers (`scene_renderer`).

    /// Where a point of the field is on the screen.
    vector2 field_to_screen(vector2 point, vorn_coord_convert_mode mode = vorn_coord_convert_mode::plain) const;
    /// Where a point of the field, such as an object's bubble position, stands on the screen.
    vector2 world_to_screen(vector2 point) const { return field_to_screen(point, vorn_coord_convert_mode::select); }
    /// The point of the field under a point of the screen: `field_to_screen` the other way.
    vector2 screen_to_field(vector2 point, vorn_coord_convert_mode mode = vorn_coord_convert_mode::plain) const;
    /// The object drawn in front at a point of the screen; null where none is.
    game_object* object_at_screen(vector2 point) const;
    /// A host's tap at a point of the screen: on the object there, as `tap_object`. False where no object is, and
    /// where the windows take the touch (`window_system::takes_touch_at`): the field beneath hears nothing then.
    bool tap_field(vector2 point);

    void select_object(game_object& object);
    /// Closes the bubble too.
    void reset_selected_object();
    /// Puts the field tool away. The engine's only tool is the selection.
    void cancel_tools() { reset_selected_object(); }
    /// Takes up that tool. The multi tool, the field's usual one, is the selection: any other is put away for it.
    void activate_tool(vorn_tool_type tool);
    /// A button of the HUD's tools bar, as if pressed: "cancel_button" puts the tool away.
    void on_tools_toolbar_button(std::string_view button);
    game_object* get_selected_object() const;
    /// The producing object whose window is open, which the field marks; null for none.
    void set_checked_object_with_contracts(const game_object* object);
    std::optional<object_id> get_checked_object_with_contracts() const { return m_checked_with_contracts; }

    // The camera as the world map sees it: scene points in units at zoom 1.

    /// The scene's scrollable area.
    rectangle scroll_area{-2400, -1200, 4800, 2400};
    /// The scene point at the lower left of the view.
    vector2 scroll_pos;
    /// What the view shows: its lower left at `scroll_pos`, the size of the screen.
    rectangle get_visible_rect() const;
    /// Moves the view's lower left to the scene point: a line "focus position X Y" of the transcript.
    void focus_to_position(vector2 point);
    widget get_bubble() const { return m_bubble; }

private:
    void select(const game_object& object);
    void show_bubble(game_object& object);
    void refresh_selection();
    /// The field tells of a change of the selected object.
    void follow_selected_change();
    void follow_selected_state();
    bool is_action_claimed(vorn_action action, game_object& object, const vorn_action_params& params) const;
    void on_notification(const notification& event);

    struct action_callbacks {
        callback on_success;
        callback on_error;
    };

    std::map<vorn_action, action_handler> m_handlers;
    std::multimap<vorn_action, action_claim> m_claims;
    std::multimap<vorn_action, command_extra> m_command_extras;
    /// Those of the action that is running, for the command that it sends.
    std::optional<action_callbacks> m_action_callbacks;
    tool_context m_tool_context{*this};
    std::optional<object_id> m_selected;
    std::optional<object_id> m_checked_with_contracts;
    lifetime::watcher m_selected_instance; ///< A new state brings a new object under the same id.
    widget m_bubble;
    /// What the selected object held when the bubble was made, or since, where its class kept the bubble over a
    /// change: a take-back, a run again or an answer that changes it unheard makes the bubble anew.
    std::optional<object_likeness> m_shown_likeness;
    vector2 m_view_center;
    double m_zoom = 1;
    lifetime m_life;
};

} // namespace city
