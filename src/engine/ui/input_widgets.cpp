/*
 * Keeps the state of touch areas, switches, grayscales and substrates, and gives the rest of the
 * program handles to it. Each control holds the values: `configure`, where there is one, reads
 * them from the layout, and the handle's methods read or change them later. `drawn` copies them
 * into a look, which `describe` turns into named text. Touch areas are driven from outside by a
 * press and a release, while a switch turns over in the tap action that `set_delegate` installs.
 */
#include "engine/ui/input_widgets.h"

#include "engine/log.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"
#include "support/text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace city {
namespace {

// `is_held` follows the finger even when neither action is set.
struct touch_area_control final : drawn_control<touch_area_look> {
    touch_area_look drawn() const override { return {.is_held = is_held}; }

    callback on_press;
    callback on_release;
    bool is_held = false;
};

struct switch_control final : drawn_control<switch_look> {
    void configure(json_view description) override
    {
        // Only "on" changes anything; a missing key or another text keeps the default, off.
        if (description["state"].text() == "on")
            state = switch_state::on;
    }

    switch_look drawn() const override { return {.state = state}; }

    switch_state state = switch_state::off;
    switch_widget::delegate on_button_pressed;
};

struct grayscale_control final : drawn_control<grayscale_look> {
    void configure(json_view description) override
    {
        is_enabled = description["enabled"].flag(true);
        lightness = description["l"].number();
    }

    grayscale_look drawn() const override { return {.enabled = is_enabled, .l = lightness}; }

    bool is_enabled = true;
    double lightness = 0; ///< The shift of its children's lightness, property "l".
};

// In the order of the enumeration; the layout key "angles_type" takes these names.
constexpr std::array<std::string_view, 2> angles_type_names = {"standard", "tiny_wo_shadow_orange"};

// The layout can choose the chevron and the corners; the multiplier and the highlight change only
// through the handle.
struct substrate_control final : drawn_control<substrate_look> {
    void configure(json_view description) override
    {
        if (description["chevron_style"].text() == "none")
            chevron_style = lumo_chevron_style::none;
        // The position of the name is the value of the enumeration: "tiny_wo_shadow_orange" is
        // found at index 1 and becomes the enumerator 1. A name that is not in the table is
        // reported and leaves the corners as they were.
        if (const std::string angles = description["angles_type"].text(); !angles.empty()) {
            const auto* found = std::ranges::find(angles_type_names, angles);
            if (found != angles_type_names.end())
                angles_type = static_cast<lumo_substrate_angles_type>(found - angles_type_names.begin());
            else
                report_fault("unknown angles type \"{}\" of a substrate", angles);
        }
    }

    substrate_look drawn() const override
    {
        // Designated initializers must follow the order of the fields in `substrate_look`, which
        // differs from the order in this control.
        return {.chevron_style = chevron_style,
            .angles_type = angles_type,
            .color_multiplier = color_multiplier,
            .hover_color = hover_color,
            .hover_view = hover_view};
    }

    lumo_substrate_hover_color_type hover_color = lumo_substrate_hover_color_type::grey;
    lumo_substrate_hover_view hover_view = lumo_substrate_hover_view::none;
    lumo_chevron_style chevron_style = lumo_chevron_style::standard;
    rgba color_multiplier;
    lumo_substrate_angles_type angles_type = lumo_substrate_angles_type::standard;
};

// Shared path of press and release; the pointer to a member picks which action runs. A target that
// is not a touch area is ignored.
void run_touch_action(const widget& target, callback touch_area_control::*action, bool is_held)
{
    auto* area = target.control<touch_area_control>();
    if (!area)
        return;
    // Set before the action runs, so an action that looks at the area sees the new state. `area`
    // is not used once the action has begun, since the action may remove the widget.
    area->is_held = is_held;
    // A copy: the action may replace itself.
    const callback copy = area->*action;
    run_hook(target.tag(), [&] { call_if_set(copy); });
}

} // namespace

void touch_area_look::describe(property_list& properties) const
{
    properties.emplace_back("is_held", to_text(is_held));
}

void switch_look::describe(property_list& properties) const
{
    properties.emplace_back("state", state == switch_state::on ? "on" : "off");
}

void grayscale_look::describe(property_list& properties) const
{
    properties.emplace_back("enabled", to_text(enabled));
    properties.emplace_back("l", to_text(l));
}

void substrate_look::describe(property_list& properties) const
{
    properties.emplace_back("chevron_style", chevron_style == lumo_chevron_style::none ? "none" : "standard");
    // The enumerator is the index into the table, so a new kind of corners needs a name there too;
    // `at` throws for a value past the end.
    properties.emplace_back("angles_type", std::string(angles_type_names.at(static_cast<std::size_t>(angles_type))));
    // Turns a share of one into a byte value: 1 gives 255, and 0.5 gives 127.5, which rounds to
    // 128.
    const auto byte = [](double share) { return to_text(std::round(share * 255)); };
    properties.emplace_back("color_multiplier",
        fmt::format("{},{},{},{}", byte(color_multiplier.r), byte(color_multiplier.g), byte(color_multiplier.b),
            byte(color_multiplier.a)));
    // In the order of `lumo_substrate_hover_color_type`, whose values index it; a colour added
    // there needs its name here.
    static constexpr std::array hover_colors = {"grey", "green", "orange"};
    properties.emplace_back("hover_color", hover_colors.at(static_cast<std::size_t>(hover_color)));
    properties.emplace_back("hover_view", hover_view == lumo_substrate_hover_view::bottom ? "bottom" : "none");
}

touch_area_widget::touch_area_widget(const widget& candidate)
    : widget(expect_control<touch_area_control>(candidate, "touch area"))
{
}

// The function passed on moves `action` out of this call's parameter by reference, so it has to
// run before the call returns, and no more than once.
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

// The delegate is called only from the tap action, so a delegate may set the state back without
// calling itself again.
switch_widget::self switch_widget::set_state(switch_state state) const
{
    return change_control<switch_control>(*this, [state](switch_control& control) { control.state = state; });
}

// Stores the delegate and installs the tap action that turns the switch. The turning is part of
// that action, so an empty delegate still gives a switch that responds to taps, only without
// telling anyone.
switch_widget::self switch_widget::set_delegate(delegate on_button_pressed) const
{
    change_control<switch_control>(
        *this, [&](switch_control& control) { control.on_button_pressed = std::move(on_button_pressed); });
    // The handle is weak, so the action does not keep its own widget alive.
    const widget self_handle = *this;
    set_action([self_handle] {
        // Looked up at each tap, because the widget may have ended since the action was set.
        auto* control = self_handle.control<switch_control>();
        if (!control)
            return;
        // The state turns before the delegate is told: a tap on a switch that is off stores on,
        // then passes on, so `state()` agrees with the argument.
        control->state = control->state == switch_state::on ? switch_state::off : switch_state::on;
        // A copy, because the delegate may replace itself or remove the widget while it runs. The
        // state is read before the call begins, and `control` is not used after it.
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

// Stored as given; no range is applied here.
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

substrate_widget::substrate_widget(const widget& candidate)
    : widget(expect_control<substrate_control>(candidate, "substrate"))
{
}

lumo_chevron_style substrate_widget::chevron_style() const
{
    return ask_control<substrate_control>(
        *this, [](const substrate_control& control) { return control.chevron_style; });
}

substrate_widget::self substrate_widget::set_chevron_style(lumo_chevron_style style) const
{
    return change_control<substrate_control>(
        *this, [style](substrate_control& control) { control.chevron_style = style; });
}

lumo_substrate_angles_type substrate_widget::angles_type() const
{
    return ask_control<substrate_control>(*this, [](const substrate_control& control) { return control.angles_type; });
}

rgba substrate_widget::color_multiplier() const
{
    return ask_control<substrate_control>(
        *this, [](const substrate_control& control) { return control.color_multiplier; });
}

// The channels are shares of one, not bytes: `describe` writes a channel of 1 as 255.
substrate_widget::self substrate_widget::set_color_multiplier(rgba color) const
{
    return change_control<substrate_control>(
        *this, [color](substrate_control& control) { control.color_multiplier = color; });
}

lumo_substrate_hover_color_type substrate_widget::hover_color() const
{
    return ask_control<substrate_control>(*this, [](const substrate_control& control) { return control.hover_color; });
}

// Colour and place of the highlight are stored apart, so they can be set in either order, and
// changing one keeps the other.
substrate_widget::self substrate_widget::set_hover_color(lumo_substrate_hover_color_type color) const
{
    return change_control<substrate_control>(
        *this, [color](substrate_control& control) { control.hover_color = color; });
}

lumo_substrate_hover_view substrate_widget::hover_view() const
{
    return ask_control<substrate_control>(*this, [](const substrate_control& control) { return control.hover_view; });
}

substrate_widget::self substrate_widget::set_hover_view(lumo_substrate_hover_view view) const
{
    return change_control<substrate_control>(*this, [view](substrate_control& control) { control.hover_view = view; });
}

// Takes the place of the corners chosen by the layout, without the lookup by name that `configure`
// does.
substrate_widget::self substrate_widget::set_angles_type(lumo_substrate_angles_type type) const
{
    return change_control<substrate_control>(*this, [type](substrate_control& control) { control.angles_type = type; });
}

void press_touch_area(const widget& target)
{
    run_touch_action(target, &touch_area_control::on_press, true);
}

// Does not check that a press came first: the release action runs on each call, and the area ends
// up not held.
void release_touch_area(const widget& target)
{
    run_touch_action(target, &touch_area_control::on_release, false);
}

// Ties each layout type name to its control. The handles look for exactly these control types, so
// a name moved to another control would make its handle's constructor reject the widget.
void register_input_widgets(layout_manager& layouts)
{
    layouts.add_widget_type<touch_area_control>("lumo_touch_button");
    layouts.add_widget_type<switch_control>("lumo_switch_button");
    layouts.add_widget_type<grayscale_control>("lumo_grayscale_widget");
    layouts.add_widget_type<substrate_control>("lumo_substrate");
}

} // namespace city
