/*
 * Implements `window`, a handle to a widget whose control is a `window_control`; all of a window's
 * state lives in that control or in the widget's node. Most methods pass a question or a change on
 * to the control through `ask_control` and `change_control`. Style setters also call the control's
 * `on_changed` once the field is stored. Tabs are addressed by index, and the methods that dress
 * up a tab go through its button widget, which is an empty handle when the index has no tab.
 */
#include "engine/ui/window.h"

#include "engine/ui/internal/window_control.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

// Stores one style field and then notifies the control, in that order, so that `on_changed` works
// with the new style. `Value` is deduced from both arguments, which must agree exactly in type.
template <class Value>
const window& restyle(const window& target, Value window_control::frame_style::*part, Value value)
{
    return change_control<window_control>(target, [&](window_control& control) {
        control.style.*part = value;
        control.on_changed();
    });
}

} // namespace

// A widget that is not a window becomes an empty handle, so converting and then testing the result
// is a way to ask whether a widget is a window.
window::window(const widget& candidate) : widget(candidate.control<window_control>() ? candidate : widget()) {}

window::self window::do_modal() const
{
    return change_control<window_control>(*this, [](window_control& control) { control.show(true); });
}

// Also shows the window; the `false` only says that it is not modal.
window::self window::do_non_modal() const
{
    return change_control<window_control>(*this, [](window_control& control) { control.show(false); });
}

bool window::is_modal() const
{
    return ask_control<window_control>(*this, &window_control::is_modal);
}

bool window::attached() const
{
    return ask_control<window_control>(*this, &window_control::is_shown);
}

// Only raises a flag in the control; nothing is destroyed during this call.
void window::delay_destroy_dialog() const
{
    change_control<window_control>(*this, [](window_control& control) { control.is_closing = true; });
}

// Unlike `delay_destroy_dialog`, this leaves the handling of the request to the control instead of
// setting `is_closing` directly.
void window::request_close() const
{
    change_control<window_control>(*this, [](window_control& control) { control.request_close(); });
}

void window::lock_interface() const
{
    change_control<window_control>(*this, [](window_control& control) { control.is_locked = true; });
}

bool window::takes_input() const
{
    auto* frame = control<window_control>();
    return frame && frame->takes_input();
}

// Leaves equal space on both sides: a window of 400 by 200 in a parent of 1000 by 600 goes to
// (300, 200). A window larger than its parent gets a negative position. This is computed once, so
// call it after the size is final.
window::self window::center_dialog() const
{
    set_position((size_of(get_parent().rect()) - size_of(rect())) / 2);
    return *this;
}

int window::theme_flags() const
{
    return *this ? ask_control<window_control>(*this, &window_control::style).theme_flags : theme_flag_none;
}

// Replaces the whole set of flags. To add one, combine it with the result of `theme_flags()`.
window::self window::set_theme_flags(int flags) const
{
    return restyle(*this, &window_control::frame_style::theme_flags, flags);
}

window::self window::set_theme_type(lumo_dialog_theme_type type) const
{
    return restyle(*this, &window_control::frame_style::theme_type, type);
}

window::self window::set_bevel_type(lumo_bevel_type type) const
{
    return restyle(*this, &window_control::frame_style::bevel_type, type);
}

window::self window::set_middle_panel_type(lumo_dialog_middle_panel type) const
{
    return restyle(*this, &window_control::frame_style::middle_panel_type, type);
}

window::self window::set_draw_arg_type(int type) const
{
    return restyle(*this, &window_control::frame_style::draw_arg_type, type);
}

// The style holds an optional index, and the explicit conversion is needed because `restyle` does
// not deduce its type from a plain `int`.
window::self window::set_background_index(int index) const
{
    return restyle(*this, &window_control::frame_style::background_index, std::optional<int>(index));
}

window::self window::set_show_side_frame(bool shown) const
{
    return restyle(*this, &window_control::frame_style::show_side_frame, shown);
}

window::self window::set_close_animation_disabled(bool disabled) const
{
    return restyle(*this, &window_control::frame_style::close_animation_disabled, disabled);
}

// The count before the addition is the index of the new tab, counted from 0: with two tabs
// present, the third gets 2. This relies on the control adding tabs at the end.
int window::add_tab(std::string_view caption, std::string_view page_name) const
{
    const int index = tab_count();
    change_control<window_control>(*this, [&](window_control& control) { control.add_tab(caption, page_name); });
    return index;
}

int window::add_tab(std::string_view caption, std::string_view page_name, int style) const
{
    const int index = tab_count();
    change_control<window_control>(*this, [&](window_control& control) { control.add_tab(caption, page_name, style); });
    return index;
}

int window::tab_count() const
{
    const auto* frame = control<window_control>();
    return frame ? count_of(frame->tabs) : 0;
}

std::optional<int> window::active_tab() const
{
    return ask_control<window_control>(*this, &window_control::active_tab);
}

window::self window::activate_tab(int index) const
{
    return change_control<window_control>(*this, [index](window_control& control) { control.activate_tab(index); });
}

// Gives 0 for an index without a tab, the same as for a tab whose style is 0.
int window::tab_style(int index) const
{
    const auto* frame = control<window_control>();
    const auto* tab = frame ? element_at(frame->tabs, index) : nullptr;
    return tab ? tab->style : 0;
}

// The tab methods below build on this; with an unknown index they get an empty widget, on which
// property setters have no effect.
widget window::tab_button(int index) const
{
    const auto* frame = control<window_control>();
    const auto* tab = frame ? element_at(frame->tabs, index) : nullptr;
    return tab ? tab->button : widget();
}

window::self window::set_tab_tag(int index, std::string_view tag) const
{
    tab_button(index).set_tag(tag);
    return *this;
}

// `set_width` notifies only the button's own control, so the window's control has to be told
// separately that its tabs have changed.
window::self window::set_tab_width(int index, double width) const
{
    tab_button(index).set_width(width);
    return change_control<window_control>(*this, [](window_control& control) { control.on_changed(); });
}

// `set_visible` notifies no control at all, hence the explicit `on_changed` for the window.
window::self window::set_tab_visible(int index, bool visible) const
{
    tab_button(index).set_visible(visible);
    return change_control<window_control>(*this, [](window_control& control) { control.on_changed(); });
}

// Empty text hides the alert, so there is no separate call to remove it.
window::self window::set_tab_alert(int index, std::string_view text) const
{
    tab_button(index).find_child("tab_alert").set_caption(text).set_visible(!text.empty());
    return *this;
}

// Only positive values are shown: 3 displays "3", while 0 or less hides the badge.
window::self window::set_tab_notification(int index, int value) const
{
    get_tab_notification_widget(index).set_caption(to_text(value)).set_visible(value > 0);
    return *this;
}

widget window::get_tab_notification_widget(int index) const
{
    return tab_button(index).find_child("tab_notification");
}

} // namespace city
