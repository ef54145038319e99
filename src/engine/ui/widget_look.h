#pragma once

// What a renderer reads: the drawable state of every widget, and the walk over the shown ones in the order in which
// they are drawn. The screen printer reads the screen through the same walk.

#include "engine/ui/widget.h"

#include <any>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// The state of a widget that its layout, the engine and the features set; what a renderer draws from it.
struct widget_properties {
    std::string tag;
    rectangle rect;
    bool visible = true;
    bool disabled = false;
    double alpha = 1;
    rgba color;
    lumo_substrate_color_type color_type = lumo_substrate_color_type::none;
    widget_transform transform;

    callback action;
    callback unactive_action;
    callback touch_action;   ///< When a finger comes down on the button.
    callback release_action; ///< When it leaves the button again, wherever.
    std::string action_name; ///< From the layout; the hosting module binds it.
    bool active = true;
    city_theme_button_type button_type = city_theme_button_type::none;
    bool is_pressed = false;
    bool is_pulse = false;
    std::string pressed_image;
    std::string unactive_image; ///< While the button is inactive.
    std::string hit_image;
    bool hit_zone_only_image = false;

    std::string caption;
    std::vector<std::string> label_images;
    bool use_textures = false; ///< The label's images are textures, not parts of an atlas.
    font_info font;
    surf_font_outline_type outline_type = surf_font_outline_type::none;
    rgba border_color;
    text_shadow shadow;
    bool text_adjust_font_size = false;
    bool single_line = false;
    std::optional<millis> countdown_end; ///< The tick at which a time label reaches zero.

    std::string image_name;
    std::string texture_name;
    /// A picture on the web, which the renderer fetches itself and shows in place of the image once it has it
    /// (`loading_image` or the loading indicator until then). The engine takes only web addresses here.
    std::string remote_texture;
    std::string loading_image;
    bool shows_loading_indicator = false;
    image_source_type source_type = image_source_type::part;
    bool h_mirror = false;
    bool v_mirror = false;
    bool stretch = false;
    ninepatch_info ninepatch;
    bool rotated = false;
    rectangle custom_clip_rect;
    bool custom_clip = false;
    text_layout text_style;

    double range_minimum = 0;
    double range_maximum = 0;
    double pos = 0;
};

/// Property name and value as text: a special widget type's own state, for the renderer, the screen printer and
/// scenarios.
using property_list = std::vector<std::pair<std::string, std::string>>;

/// A special widget type's drawable state: a plain struct, declared in the type's header, of what the type draws
/// beyond the common state, with `describe`, which lists it by name for the screen printer and scenarios (all of it
/// but what only a renderer needs, such as a particle host's systems).
template <class State>
concept widget_state = std::copyable<State> && requires(const State& state, property_list& properties)
{
    state.describe(properties);
};

/// A widget as the walk meets it.
struct shown_widget {
    widget handle;
    const widget_properties& look;
    /// The layout type that made it: "lumo_widget" for a plain container, "lumo_label", "lumo_image", ...
    std::string_view type;
    /// 0 for the root of the walk.
    int depth = 0;
    /// The rectangle on the screen, with the transforms of the widget and of those around it.
    rectangle screen_rect;
    /// The part of the screen that its drawing is cut to, by a list or a scrolled area around it; none where nothing
    /// cuts it. Its own `custom_clip_rect` cuts it further where `custom_clip` is on.
    std::optional<rectangle> clip;
    /// It takes a press as a button does: it has an action, its layout names one, or its type is a button.
    bool is_button = false;
    /// The caption as it is drawn now: a time label's countdown (`countdown_end`) as the engine formats it, else the
    /// caption as set.
    std::string caption;

    /// What its type draws beyond the common state: a list's scroll, a progress bar's ring, an edit field's text,
    /// a sprite's frame, ...; empty for a widget of no special type.
    property_list own_state() const;

    /// Its special type's drawable state, if it is of the type whose state `State` is.
    template <widget_state State>
    std::optional<State> state() const
    {
        const std::any drawn = drawn_state();
        const auto* found = std::any_cast<State>(&drawn);
        return found ? std::optional<State>(*found) : std::nullopt;
    }

    /// Its special type's drawable state, untyped; empty for a widget of no special type.
    std::any drawn_state() const;
};

/// Visits the visible widgets from `root` in the order in which they are drawn: each widget before its children, and
/// the children from back to front. A hidden widget hides its whole branch. The visit may read the tree, not change it.
void for_each_shown(const widget& root, const std::function<void(const shown_widget&)>& visit);

} // namespace city
