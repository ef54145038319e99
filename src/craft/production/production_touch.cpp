/*
 * Keeps the state of one touch from press to release and passes it on to the drag tools and the
 * bubbles of the building shown. A press remembers its point and the slot under it, the first move
 * starts the drag with that slot, and the release drops the tool or closes the dialog.
 */
#include "craft/production/production_touch.h"

#include "craft/production/produce_dlg_base.h"
#include "engine/quests/tutorial.h"

namespace city::craft {

void production_touch::on_touch(produce_dlg_base& shown, vector2 screen_point, lumo_touch_action action)
{
    m_cursor_pos = screen_point;
    switch (action) {
    case touch_action_press: return press(shown);
    case touch_action_move: return move(shown);
    case touch_action_release: return release(shown);
    }
}

void production_touch::press(const produce_dlg_base& shown)
{
    m_start_touch = m_cursor_pos;
    const contract_slot* pressed = m_stage.tools.get_tool_under_point(m_cursor_pos);
    m_slot_under_cursor = pressed ? std::optional(pressed->idx) : std::nullopt;
    if (pressed && !is_tutorial_mode())
        shown.show_slot_info_bubble(*pressed);
}

void production_touch::move(const produce_dlg_base& shown)
{
    // Only the first move of a gesture reports the slot; the exchange sets the flag in the same
    // step.
    if (!std::exchange(m_scrolling_state, true))
        m_stage.tools.on_dialog_touch_pressed_with_defined_tool(m_cursor_pos, m_slot_under_cursor);
    if (distance(m_cursor_pos, m_start_touch) > craft_dialog_cfg::scroll_start_delta)
        shown.hide_bubble();
}

void production_touch::release(produce_dlg_base& shown)
{
    shown.info_bubble().hide();
    // While the upgrade bubble is showing, a release closes that bubble and not the dialog.
    if (shown.upgrade_bubble().is_showing())
        return shown.upgrade_bubble().hide();

    // Both the press and the release count: a drag that began on a recipe may end anywhere without
    // closing the dialog.
    const bool is_on_nothing = !m_slot_under_cursor && !m_stage.available_tap_area_vector.contain(m_cursor_pos);
    if (is_on_nothing && !is_tutorial_mode())
        window(m_stage.dialog).delay_destroy_dialog();
    end_drag();
    m_slot_under_cursor.reset();
}

void production_touch::end_drag()
{
    m_start_touch = {};
    // Clearing the flag here makes a second call harmless: the tool is released once per drag.
    if (std::exchange(m_scrolling_state, false))
        m_stage.tools.on_tool_released(m_cursor_pos);
}

} // namespace city::craft
