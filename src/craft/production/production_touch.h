#pragma once

#include "engine/ui/view_module.h"

#include <optional>

namespace city::craft {

class produce_dlg_base;
struct production_stage;

/// Turns the touches that no button took into the dialog's gestures: a look at a recipe, a drag, a tap to leave.
class production_touch {
public:
    explicit production_touch(production_stage& stage) : m_stage(stage) {}

    void on_touch(produce_dlg_base& shown, vector2 screen_point, lumo_touch_action action);
    /// Any release ends the drag, whoever has taken it.
    void end_drag();

    vector2 cursor_pos() const { return m_cursor_pos; }

private:
    void press(const produce_dlg_base& shown);
    void move(const produce_dlg_base& shown);
    void release(produce_dlg_base& shown);

    production_stage& m_stage;
    vector2 m_cursor_pos;
    vector2 m_start_touch;
    std::optional<int> m_slot_under_cursor; ///< At the press.
    bool m_scrolling_state = false;         ///< From the first move to the release.
};

} // namespace city::craft
