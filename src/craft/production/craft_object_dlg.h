#pragma once

#include "craft/production/produce_dlg_base.h"
#include "craft/production/production_animations.h"
#include "craft/production/production_touch.h"
#include "engine/craft/craft_object_dlg_opener.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <memory>
#include <optional>

namespace city::craft {

/// The production dialog: the frame around one craft factory or shop at a time, which stays in view in its middle.
class craft_object_dlg final : public dialog, public craft_object_dlg_params {
public:
    /// Picks up the picture at a point of the screen, without waiting for the finger to move.
    void on_dialog_touch_pressed(vector2 point) { m_stage.tools.on_dialog_touch_pressed(point); }

private:
    dialog_init_arg get_dialog_init_arg() override;
    bool is_always_on_top() const override { return true; }
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    void on_touch(vector2 point, lumo_touch_action action) override;
    void handle_touch(const touch_event& touch) override;
    bool on_end_dialog() override;
    void end_dialog() override;

    void cut_to_screen_height();
    /// Builds the content for `object`, in place of what was shown. The dialog ends when that cannot be done.
    void show_object();
    void focus_on_object() const;
    void on_field_changed();
    /// Built anew for the stage that the building has now, or closed once it has gone.
    void follow_building();
    /// When the shown building is under construction again: the arrows' move made again from the object they came
    /// from, as the field stands now, or the window closed if it was opened on this building; true when it moved or
    /// closed.
    bool leave_unfinished_building();

    /// The next finished building with the arrows' tag from `from` (the object shown when 0), other than the one shown.
    const game_object* find_other_object(bool forward, object_id from = 0) const;
    void set_up_arrow_buttons();
    void move_to_other_object(bool forward);

    production_stage m_stage;
    std::unique_ptr<produce_dlg_base> m_produce_dlg_item;
    production_touch m_touch{m_stage};
    lens_fade m_fade;
    tutorial_hand m_hand;
    object_id m_came_from = 0; ///< The object shown before the last move with the arrows.
    bool m_came_forward = true; ///< Which arrow made that move.
    double m_diff_y = 0; ///< What was cut off the height.
    std::optional<millis> m_previous_tick;
    tick_throttle m_refresh;
};

} // namespace city::craft
