#pragma once

#include "engine/scene/action.h"
#include "engine/ui/widget.h"

namespace city {

class game_object;

/// The field as the player sees and handles it: the camera, the selection with its bubble, and actions.
class scene_view_service {
public:
    using action_handler = std::function<void(game_object& object, const vorn_action_params& params)>;

    /// A finger on the object: its single-click action runs; otherwise it is selected and shows its bubble, and a tap
    /// on the selected object runs its default action.
    void tap_object(game_object& object);

    /// Runs the action as if the player had chosen it, unless the object's `preprocess_action` refuses.
    void use_action(game_object& object, vorn_action action, const vorn_action_params& params = {});
    /// What an action does; it replaces an earlier handler.
    void add_action(vorn_action action, action_handler handler);

    void focus_on_object(const game_object& object, bool animated = true);

    void select_object(game_object& object);
    /// Closes the bubble too.
    void reset_selected_object();
    game_object* get_selected_object() const;
    widget get_bubble() const;
};

} // namespace city
