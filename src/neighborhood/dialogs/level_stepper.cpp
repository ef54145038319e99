/*
 * Steps a level up or down within two bounds while a button is pressed or held, and keeps the
 * label and both buttons in line with it. press and release start and reset a repeater per
 * direction, on_timer passes it the time, and its callback ends in step, which changes the level
 * through set_level. attach must come before the other calls, since they draw on the widgets it
 * finds.
 */
#include "neighborhood/dialogs/level_stepper.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/ui/input_widgets.h"
#include "support/text.h"

namespace city::neighborhood {

// Both callbacks capture this and differ only in the direction they pass to step, so the stepper
// must not move while they are in use.
level_stepper::level_stepper(int lower, int upper)
    : m_lower(lower), m_upper(upper), m_inc{{default_interval, [this](std::string_view, int counter) { step(true, counter); }}},
      m_dec{{default_interval, [this](std::string_view, int counter) { step(false, counter); }}}
{
}

void level_stepper::attach(const widget& root, const layout& tags)
{
    if (framework().device().platform_name == "wstore") {
        m_inc.repeat.set_repeat_delay(slow_platform_interval);
        m_dec.repeat.set_repeat_delay(slow_platform_interval);
    }
    m_label = root.child(tags.value_label);
    m_inc.button = root.child(tags.inc_widget);
    m_dec.button = root.child(tags.dec_widget);
    m_inc.background = root.child(tags.inc_background);
    m_dec.background = root.child(tags.dec_background);
    // The touch areas belong to the host's own layout, which outlives the stepper's use of them.
    touch_area_widget(root.child(tags.inc_touch))
        .set_press_action([this] { press(true); })
        .set_release_action([this] { release(true); });
    touch_area_widget(root.child(tags.dec_touch))
        .set_press_action([this] { press(false); })
        .set_release_action([this] { release(false); });
    // The caption is written before the buttons are updated, because update_buttons reads the
    // number from the label.
    m_label.set_caption(to_text(m_level));
    update_buttons();
}

// Brings the level into the bounds: with 1 to 10, 14 becomes 10; with a lower bound of 5 and an
// upper one of 3, 4 becomes 5. The label is compared as well, so a caption that differs is
// rewritten even if the level is unchanged.
void level_stepper::set_level(int level)
{
    // With crossed bounds the lower one wins.
    level = std::max(m_lower, std::min(level, m_upper));
    if (level == m_level && m_label.caption() == to_text(level))
        return;
    m_level = level;
    m_label.set_caption(to_text(level));
    update_buttons();
}

void level_stepper::update_buttons() const
{
    // The buttons follow the number shown, with m_level standing in if the caption is no number.
    // At 10 of 1 to 10, the upward button turns grey and inactive while the downward one stays
    // green.
    const int shown = static_cast<int>(to_integer(m_label.caption()).value_or(m_level));
    const auto apply = [](const control& side, bool active) {
        side.button.set_active(active);
        side.background.set_image_name(ui_utils::get_texture_name(active ? "button_green_normal" : "button_gray_normal"));
    };
    apply(m_inc, shown < m_upper);
    apply(m_dec, shown > m_lower);
}

void level_stepper::press(bool up)
{
    control& side = control_of(up);
    side.repeat.press(up ? "inc" : "dec", 0, held_range);
    side.background.set_image_name(ui_utils::get_texture_name("button_green_selected"));
}

void level_stepper::release(bool up)
{
    control& side = control_of(up);
    side.repeat.reset();
    side.background.set_image_name(ui_utils::get_texture_name("button_green_normal"));
    // Picks the final look: a button released at its bound turns grey here.
    update_buttons();
}

void level_stepper::on_timer(millis tick)
{
    m_inc.repeat.update_val(tick);
    m_dec.repeat.update_val(tick);
}

void level_stepper::step(bool up, int counter)
{
    const hold_repeat& repeat = control_of(up).repeat;
    // The step size comes from the repeat counter and the repeater's range, and set_level cuts off
    // any overshoot: from 9, a step of 5 with an upper bound of 10 ends at 10.
    const int size = get_iter_step(counter, repeat.max - repeat.min);
    set_level(up ? m_level + size : m_level - size);
    // set_level returns early when the level is already at its bound, so this call is what
    // replaces the pressed look there.
    update_buttons();
}

} // namespace city::neighborhood
