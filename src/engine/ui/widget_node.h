#pragma once

// The inside of a widget: for the engine and the headless tools. Features use the `widget` handle.

#include "engine/ui/view_module.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_control.h"

namespace city {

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

/// What a walk through the tree reads of every widget. It leads the node, so that with the tag after it a search
/// finds all it compares in the node's first bytes.
struct widget_links {
    /// Hooks still see an ending widget whole; a dead one only waits for the end of the turn to be freed.
    enum class life_stage : std::uint8_t { alive, ending, dead };

    std::vector<std::shared_ptr<widget_node>> children; ///< From back to front.
    widget_node* parent = nullptr;
    life_stage stage = life_stage::alive;
};

struct widget_node : widget_links, widget_properties, std::enable_shared_from_this<widget_node> {
    std::string type;
    std::unique_ptr<widget_control> control;
    std::unique_ptr<view_module> module;

    widget handle() { return widget(*this); }

    /// The module of this widget or of the nearest one around it.
    view_module* hosting_module() const;
    /// What a tap runs: the action that was set, else the one that a module around it has bound to `action_name`.
    const callback* find_action() const;
    /// The delegate that a module around the widget has bound to the name.
    const list_delegate* find_delegate(std::string_view name) const;
    bool is_button() const;

    /// Takes the widget out of its parent; the caller holds what is then the only reference.
    std::shared_ptr<widget_node> detach();
    void append(std::shared_ptr<widget_node> child);
};

} // namespace city
