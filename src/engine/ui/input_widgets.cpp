#include "engine/ui/input_widgets.h"

#include "engine/log.h"
#include "engine/ui/layouts.h"
#include "engine/ui/widget_control.h"
#include "support/text.h"

namespace city {
namespace {

struct touch_area_control final : widget_control {
    void describe(property_list& properties) const override { properties.emplace_back("is_held", to_text(is_held)); }

    callback on_press;
    callback on_release;
    bool is_held = false;
};

struct switch_control final : widget_control {
    void configure(json_view description) override
    {
        if (description["state"].text() == "on")
            state = switch_state::on;
    }

    void describe(property_list& properties) const override
    {
        properties.emplace_back("state", state == switch_state::on ? "on" : "off");
    }

    switch_state state = switch_state::off;
    switch_widget::delegate on_button_pressed;
};

struct grayscale_control final : widget_control {
    void configure(json_view description) override
    {
        is_enabled = description["enabled"].flag(true);
        lightness = description["l"].number();
    }

    void describe(property_list& properties) const override
    {
        properties.emplace_back("enabled", to_text(is_enabled));
        properties.emplace_back("l", to_text(lightness));
    }

    bool is_enabled = true;
    double lightness = 0; ///< The shift of its children's lightness, property "l".
};

void run_touch_action(const widget& target, callback touch_area_control::*action, bool is_held)
{
    auto* area = target.control<touch_area_control>();
    if (!area)
        return;
    area->is_held = is_held;
    // A copy: the action may replace itself.
    const callback copy = area->*action;
    run_hook(target.tag(), [&] { call_if_set(copy); });
}

} // namespace

touch_area_widget::touch_area_widget(const widget& candidate)
    : widget(expect_control<touch_area_control>(candidate, "touch area"))
{
}

touch_area_widget::self touch_area_widget::set_press_action(callback action) const
{
    return change_control<touch_area_control>(
        *this, [&](touch_area_control& area) { area.on_press = std::move(action); });
}

touch_area_widget::self touch_area_widget::set_release_action(callback action) const
{
    return change_control<touch_area_control>(
        *this, [&](touch_area_control& area) { area.on_release = std::move(action); });
}

switch_widget::switch_widget(const widget& candidate) : widget(expect_control<switch_control>(candidate, "switch")) {}

switch_state switch_widget::state() const
{
    return ask_control<switch_control>(*this, [](const switch_control& control) { return control.state; });
}

switch_widget::self switch_widget::set_state(switch_state state) const
{
    return change_control<switch_control>(*this, [state](switch_control& control) { control.state = state; });
}

switch_widget::self switch_widget::set_delegate(delegate on_button_pressed) const
{
    change_control<switch_control>(
        *this, [&](switch_control& control) { control.on_button_pressed = std::move(on_button_pressed); });
    // The handle is weak, so the action does not keep its own widget alive.
    const widget self_handle = *this;
    set_action([self_handle] {
        auto* control = self_handle.control<switch_control>();
        if (!control)
            return;
        control->state = control->state == switch_state::on ? switch_state::off : switch_state::on;
        const delegate copy = control->on_button_pressed;
        if (copy)
            copy(control->state);
    });
    return *this;
}

grayscale_widget::grayscale_widget(const widget& candidate)
    : widget(expect_control<grayscale_control>(candidate, "grayscale widget"))
{
}

grayscale_widget::self grayscale_widget::set_lightness(double lightness) const
{
    change_control<grayscale_control>(
        *this, [lightness](grayscale_control& control) { control.lightness = lightness; });
    return *this;
}

double grayscale_widget::lightness() const
{
    return ask_control<grayscale_control>(*this, [](const grayscale_control& control) { return control.lightness; });
}

bool grayscale_widget::enabled() const
{
    return ask_control<grayscale_control>(*this, [](const grayscale_control& control) { return control.is_enabled; });
}

grayscale_widget::self grayscale_widget::set_enabled(bool enabled) const
{
    return change_control<grayscale_control>(
        *this, [enabled](grayscale_control& control) { control.is_enabled = enabled; });
}

void press_touch_area(const widget& target)
{
    run_touch_action(target, &touch_area_control::on_press, true);
}

void release_touch_area(const widget& target)
{
    run_touch_action(target, &touch_area_control::on_release, false);
}

void register_input_widgets(layout_manager& layouts)
{
    layouts.add_widget_type<touch_area_control>("lumo_touch_button");
    layouts.add_widget_type<switch_control>("lumo_switch_button");
    layouts.add_widget_type<grayscale_control>("lumo_grayscale_widget");
}

} // namespace city
