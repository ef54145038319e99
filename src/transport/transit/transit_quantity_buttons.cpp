/*
 * Turns presses on the plus and minus controls into load and unload steps on the owner. press
 * notes the cell, on_timer repeats the step through update_val while the press lasts, and reset
 * ends it, adding one step if no repeat has happened. was_updated records that a step was taken,
 * so that a hold does not move an extra unit on release.
 */
#include "transport/transit/transit_quantity_buttons.h"

#include "ui_common/hold_step.h"

namespace city {

void transit_quantity_button::press(int cell)
{
    counter = 0;
    was_updated = call_action = false;
    cell_idx = cell;
    if (m_way == direction::unload) {
        is_pressed = true;
        min = 0;
        max = m_owner.capacity();
        return;
    }
    // In a tutorial the press only notes the cell; the release loads what fits.
    if (m_owner.is_tutorial())
        return;
    // Set before the check for an empty cell or a full vehicle, because reset_load shows the full
    // notice only for a press that counts as pressed.
    is_pressed = true;
    if (m_owner.quantity_left(cell) == 0 || m_owner.is_full())
        return;
    m_owner.set_plus_look(cell, transit_quantity_owner::plus_look::pressed);
    min = 0;
    max = m_owner.capacity();
}

void transit_quantity_button::step(amount count)
{
    if (m_way == direction::load) {
        call_action = true;
        m_owner.plus_resources_item(cell_idx, count);
    } else {
        m_owner.minus_resources_item(cell_idx, count);
    }
}

void transit_quantity_button::update_val(millis tick)
{
    // last_tick is 0 after a reset, so the first repeat comes as soon as the start delay is over.
    // Later, with a delta of 100 and a last step at 5100, tick 5200 is skipped and 5201 steps.
    if (!is_pressed || cell_idx == 0 || tick - last_tick <= delta)
        return;
    if (m_way == direction::load && m_owner.is_full())
        return;
    last_tick = tick;
    ++counter;
    // The attempt counts as a step even when nothing is loaded.
    step(get_iter_step(counter, static_cast<int>(max - min)));
    was_updated = true;
}

void transit_quantity_button::update_val_release()
{
    ++counter;
    step(get_iter_step(counter, static_cast<int>(max - min)));
}

void transit_quantity_button::reset(bool is_release_btn)
{
    if (m_way == direction::load)
        reset_load(is_release_btn);
    else
        reset_unload(is_release_btn);
}

void transit_quantity_button::reset_load(bool is_release_btn)
{
    // A press during a drag that has not stepped yet loads one unit here; was_updated then keeps
    // the release step below from adding another.
    if (m_owner.is_manual_scroll() && !was_updated && cell_idx != 0) {
        m_owner.plus_resources_item(cell_idx, 1);
        call_action = was_updated = true;
    }
    counter = 0;
    min = max = 0;
    const int cell = std::exchange(cell_idx, 0);
    if (m_owner.is_tutorial())
        return m_owner.plus_resources_item(cell, 1);
    if (!is_pressed)
        return;
    is_pressed = false;
    last_tick = 0;
    delta = m_device_delta;

    if (is_release_btn && m_owner.is_full()) {
        // A hold that filled the vehicle itself ends silently; only a press that took no step gets
        // the notice.
        if (!call_action)
            m_owner.show_full_notice();
        call_action = false;
        return;
    }
    call_action = false;
    if (is_release_btn && !was_updated) {
        // step reads cell_idx, which was cleared above, so it is put back for this one call.
        cell_idx = cell;
        update_val_release();
        cell_idx = 0;
    }
    was_updated = false;
    // Otherwise the cell keeps the unavailable look that the refresh gave it.
    if (!m_owner.is_full() && m_owner.quantity_left(cell) > 0)
        m_owner.set_plus_look(cell, transit_quantity_owner::plus_look::available);
}

void transit_quantity_button::reset_unload(bool is_release_btn)
{
    if (!is_pressed)
        return;
    // Has to come before the fields are cleared, as the step uses cell_idx, min and max.
    if (is_release_btn && !was_updated)
        update_val_release();
    was_updated = false;
    is_pressed = false;
    cell_idx = 0;
    last_tick = 0;
    delta = m_device_delta;
    counter = 0;
    min = max = 0;
}

void transit_quantity_buttons::on_timer(millis tick)
{
    const bool pressed = sum_button.is_pressed || minus_button.is_pressed;
    if (!pressed) {
        init_start_tick = false;
        start_touch_delta = start_delay;
    }
    // The delay runs from the first tick that sees the press: seen at 5000, it lets nothing
    // through before 5100.
    if (pressed && !init_start_tick && !is_scroll) {
        start_tick = tick;
        init_start_tick = true;
    }
    if (tick < start_tick + start_touch_delta)
        return;
    if (m_owner.is_manual_scroll()) {
        is_scroll = true;
        return;
    }
    is_scroll = false;
    sum_button.update_val(tick);
    minus_button.update_val(tick);
}

void transit_quantity_buttons::on_scroll_complete()
{
    sum_button.reset(false);
    minus_button.reset(false);
}

} // namespace city
