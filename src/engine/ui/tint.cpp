/*
 * Gives the tint widget its state and its handle. The state lives in a control attached to the
 * widget's node; the handle's getters and setters reach it through `ask_control` and
 * `change_control`, and `drawn` copies it into a `tint_look`. Layouts can name the type only after
 * `register_tint_widget` has run on their manager.
 */
#include "engine/ui/tint.h"

#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"
#include "support/text.h"

namespace city {
namespace {

struct tint_control final : drawn_control<tint_look> {
    void configure(json_view description) override
    {
        // Without an "h" the hue is -1, which leaves the tint off whatever the other two say.
        hue = description["h"].number(-1);
        saturation = description["s"].number();
        lightness = description["l"].number();
    }

    tint_look drawn() const override { return {.h = hue, .s = saturation, .l = lightness, .redraws = redraws}; }

    double hue = -1;
    double saturation = 0;
    double lightness = 0;
    int redraws = 0;
};

} // namespace

void tint_look::describe(property_list& properties) const
{
    properties.emplace_back("h", to_text(h));
    properties.emplace_back("s", to_text(s));
    properties.emplace_back("l", to_text(l));
    properties.emplace_back("redraws", to_text(redraws));
}

// The check is made once, here; a handle to a widget of another type is dead from the start.
tint_widget::tint_widget(const widget& candidate) : widget(expect_control<tint_control>(candidate, "tint widget")) {}

double tint_widget::h() const
{
    return ask_control<tint_control>(*this, [](const tint_control& tint) { return tint.hue; });
}

double tint_widget::s() const
{
    return ask_control<tint_control>(*this, [](const tint_control& tint) { return tint.saturation; });
}

double tint_widget::l() const
{
    return ask_control<tint_control>(*this, [](const tint_control& tint) { return tint.lightness; });
}

tint_widget::self tint_widget::set_h(double hue) const
{
    return change_control<tint_control>(*this, [hue](tint_control& tint) { tint.hue = hue; });
}

tint_widget::self tint_widget::set_s(double saturation) const
{
    return change_control<tint_control>(*this, [saturation](tint_control& tint) { tint.saturation = saturation; });
}

tint_widget::self tint_widget::set_l(double lightness) const
{
    return change_control<tint_control>(*this, [lightness](tint_control& tint) { tint.lightness = lightness; });
}

tint_widget::self tint_widget::invalidate() const
{
    // The count is part of the look, so two looks with the same hue, saturation and lightness
    // still differ after this call.
    return change_control<tint_control>(*this, [](tint_control& tint) { ++tint.redraws; });
}

void register_tint_widget(layout_manager& layouts)
{
    layouts.add_widget_type<tint_control>("lumo_hsl_widget");
}

} // namespace city
