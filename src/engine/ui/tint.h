#pragma once

#include "engine/ui/widget_look.h"

namespace city {

class layout_manager;

/// What a tint draws: the hue, saturation and lightness it gives its contents (a hue of -1: none), and how often it
/// was redrawn.
struct tint_look {
    double h = -1;
    double s = 0;
    double l = 0;
    int redraws = 0;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_hsl_widget": it draws what is inside it shifted to a hue, a saturation and a lightness.
/// A hue of -1 switches the tint off, and the contents keep their own colours.
class tint_widget : public widget {
public:
    using self = const tint_widget&;

    tint_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit tint_widget(const widget& candidate);

    double h() const;
    double s() const;
    double l() const;
    /// Degrees, or -1 for none.
    self set_h(double hue) const;
    /// From 0 to 1.
    self set_s(double saturation) const;
    /// A shift: negative darkens.
    self set_l(double lightness) const;
    /// The contents are drawn again with the current values.
    self invalidate() const;
};

void register_tint_widget(layout_manager& layouts);

} // namespace city
