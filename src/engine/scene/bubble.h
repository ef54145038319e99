#pragma once

#include "engine/scene/action.h"
#include "engine/ui/view_module.h"

#include <string_view>

namespace city {

class game_object;

/// The pop-up over the selected field object. Its widget is tagged with the module's name. When a command changes
/// the object, the engine makes a new bubble, so `set_content` runs once for each instance.
class bubble : public view_module {
public:
    static constexpr std::string_view kind = "bubble";

    /// Null once the object has left the field.
    game_object* get_object() const;
    /// Fresh parameters for an action on the object, as a touch on it would give: its place is the touched point.
    vorn_action_params create_action_params() const;
    /// The same, for an action that names a contract in `contract_type_name`.
    vorn_action_params create_contract_action_params() const { return create_action_params(); }
    void use_action(vorn_action action, const vorn_action_params& params = {}) const;
    void hide_bubble() const;
    /// Makes the bubble anew on the next turn, as the scene does when its object changes: for what the bubble draws
    /// from the city around the object, such as a rule's verdict, which the scene does not follow.
    void show_anew() const;

    virtual void set_content() = 0;
    /// Runs a tap on the bubble that none of its buttons took.
    void on_touch(vector2 point, lumo_touch_action action) override;

    /// Run when the player taps the bubble outside its buttons; none leaves the tap to the field.
    callback redefined_callback;
    virtual bool need_draw_default_back() const { return true; }
    virtual bool need_move_default_pos() const { return false; }

private:
    friend class scene_view_service;
    object_id m_object_id = 0;
};

} // namespace city
