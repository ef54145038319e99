#pragma once

#include "engine/ui/widget_look.h"

#include <functional>

namespace city {

class layout_manager;

/// What a touch area draws: whether a finger holds it.
struct touch_area_look {
    bool is_held = false;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_touch_button": an area that hears the finger go down and come up, and has no tap.
class touch_area_widget : public widget {
public:
    using self = const touch_area_widget&;

    touch_area_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit touch_area_widget(const widget& candidate);

    self set_press_action(callback action) const;
    /// Also when the finger comes up outside the area.
    self set_release_action(callback action) const;
};

enum class switch_state { off, on };

/// What a switch draws: the side it is turned to.
struct switch_look {
    switch_state state = switch_state::off;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_switch_button": a tap turns it over and tells its delegate the new state.
class switch_widget : public widget {
public:
    using self = const switch_widget&;
    using delegate = std::function<void(switch_state state)>;

    switch_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit switch_widget(const widget& candidate);

    switch_state state() const;
    /// Tells the delegate nothing.
    self set_state(switch_state state) const;
    /// Its `on_button_pressed`.
    self set_delegate(delegate on_button_pressed) const;
};

/// What a grayscale draws: whether its children lose their colour, and the shift of their lightness.
struct grayscale_look {
    bool enabled = true;
    double l = 0;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_grayscale_widget": it draws what is inside it in colour when enabled, grey otherwise.
/// Touches pass through either way.
class grayscale_widget : public widget {
public:
    using self = const grayscale_widget&;

    grayscale_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit grayscale_widget(const widget& candidate);

    bool enabled() const;
    self set_enabled(bool enabled) const;
    double lightness() const;
    self set_lightness(double lightness) const;
};

/// The chevron that a substrate draws at its edge: the layout's own, or none.
enum class lumo_chevron_style { standard, none };
/// The corners a substrate draws: the layout's own, or small ones without a shadow on an orange plate.
enum class lumo_substrate_angles_type { standard, tiny_wo_shadow_orange };

/// The colour of a substrate's highlight, for the cell that is chosen or whose state it shows.
enum class lumo_substrate_hover_color_type : int { grey = 0, green = 1, orange = 2 };
/// Where a substrate draws its highlight: nowhere, or along its lower edge.
enum class lumo_substrate_hover_view { none, bottom };

/// What a substrate draws beyond the common state: its chevron, its corners, the colour it multiplies by, and how it
/// shows a finger over it.
struct substrate_look {
    lumo_chevron_style chevron_style = lumo_chevron_style::standard;
    lumo_substrate_angles_type angles_type = lumo_substrate_angles_type::standard;
    rgba color_multiplier;
    lumo_substrate_hover_color_type hover_color = lumo_substrate_hover_color_type::grey;
    lumo_substrate_hover_view hover_view = lumo_substrate_hover_view::none;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_substrate": the coloured plate under a cell or a button, with its chevron and corners.
class substrate_widget : public widget {
public:
    using self = const substrate_widget&;

    substrate_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit substrate_widget(const widget& candidate);

    lumo_chevron_style chevron_style() const;
    self set_chevron_style(lumo_chevron_style style) const;
    lumo_substrate_angles_type angles_type() const;
    self set_angles_type(lumo_substrate_angles_type type) const;
    /// Tints the plate's frame: each channel of its colours is multiplied by this one's. White leaves it as drawn.
    rgba color_multiplier() const;
    self set_color_multiplier(rgba color) const;
    lumo_substrate_hover_color_type hover_color() const;
    self set_hover_color(lumo_substrate_hover_color_type color) const;
    lumo_substrate_hover_view hover_view() const;
    self set_hover_view(lumo_substrate_hover_view view) const;
};

/// For the window system: a finger went down on the widget, or came up after that.
void press_touch_area(const widget& target);
void release_touch_area(const widget& target);

void register_input_widgets(layout_manager& layouts);

} // namespace city
