#pragma once

#include "support/geometry.h"
#include "support/types.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class animator;
class view_module;
class widget_control;
struct widget_node;
struct widget_properties;

enum class lumo_substrate_color_type {
    none,
    blue,
    blue_lock_item,
    green,
    gray,
    grey = gray,
    mint,
    orange,
    orange_dagger,
    tiny_wo_shadow_orange,
    dirty_blue,
    gold,
    silver,
    bronze,
    pink_seven_league,
    blue_without_reward,
    bright_blue,
    yellow
};
enum class city_theme_button_type {
    none,
    orange,
    buy,
    blue,
    green,
    tab,
    gray_buy,
    red = 8,
    gray = 9,
    remove_gray = 10
}; ///< `gray_buy`: nothing to buy yet. `remove_gray`: a button that only explains why nothing can be done.
enum class surf_font_outline_type { none, single, double_ };
/// How much of its texture an image shows: a piece that repeats, all of it with its ends, or its left half, which
/// begins a bar. A nine-way image may also draw only its upper or its lower half, with the ends of that half: the
/// pieces that open and close a framed block.
enum class image_source_type { part, fully, left_half, top_half, bottom_half };

struct font_info {
    double size = 0;
    std::string file;
};

struct text_shadow {
    rgba color;
    vector2 size;
    bool inner = false; ///< A second shadow cut into the letters, moved by its offset.
    vector2 inner_offset;
};

/// The borders of an image that keep their size when it is stretched.
struct ninepatch_info {
    std::array<double, 4> offsets{};
    int tile_flag = 0;
    bool draw_center = true;
};

/// How a label lays out its text, as a description gives it; the renderer reads it.
struct text_layout {
    std::string halign;
    std::string valign;
    std::string truncation;
    std::string line_spacing;
    bool multiline = true;
    bool outline_soft = false;
    bool shadow = false;
};

/// How a widget is drawn. Animators move it; it never changes the widget's rectangles.
struct widget_transform {
    vector2 anchor;
    vector2 translate;
    double scale = 1;
    double scale_height = 1; ///< On top of `scale`, for the height alone.
    double rotation = 0;
};

/// A weak handle to a widget. A dead or missing one tests false, ignores writes and reads defaults, so a chain of
/// calls needs no checks. Setters return the handle, for chaining.
class widget {
public:
    using self = const widget&;

    widget() = default;
    explicit widget(widget_node& node);
    explicit widget(const std::weak_ptr<widget_node>& node);

    explicit operator bool() const { return node() != nullptr; }
    bool operator==(const widget& other) const { return node() == other.node(); }

    // The tree. Lookup is recursive and takes the first match in child order.

    /// A widget that the layout must have: a miss is skipped at run time and fails every test.
    widget child(std::string_view tag) const;
    /// A widget that the layout may lack.
    widget find_child(std::string_view tag) const;
    /// `find_child` of each tag, in one walk for them all; a missing one is dead.
    std::vector<widget> find_children(std::span<const std::string> tags) const;
    widget get_parent() const;
    std::vector<widget> children() const;
    int childs_count() const;

    widget create_child(const rectangle& rect = {}) const;
    /// A child built from a layout; it stands at `rect`, or else where the layout's root says.
    widget create_child(std::string_view layout, std::optional<rectangle> rect = {}) const;
    /// Builds a layout into this widget: it gets the children and the root's tag and rectangle. A widget that has
    /// been given a size keeps its place.
    bool load_content(std::string_view layout) const;

    self set_parent(const widget& parent) const;
    self raise() const;
    self lower() const;
    self remove_childs() const;
    /// The widget leaves the tree at once, and the modules in it end.
    void destroy() const;

    /// The module that this very widget hosts, if it is of that type.
    template <class Module>
    Module* scripting_object() const
    {
        return dynamic_cast<Module*>(hosted());
    }

    /// The behaviour of a special widget type, if it is of that type.
    template <class Control>
    Control* control() const
    {
        return dynamic_cast<Control*>(any_control());
    }

    // Every widget.

    std::string tag() const;
    self set_tag(std::string_view tag) const;
    rectangle rect() const;
    /// The widget's own area, as its children see it.
    rectangle client_rect() const;
    rectangle screen_rect() const;
    self set_rect(const rectangle& rect) const;
    self set_position(vector2 position) const;
    self set_width(double width) const;
    self set_height(double height) const;
    self move_by(vector2 offset) const;
    bool visible() const;
    self set_visible(bool visible) const;
    self show() const { return set_visible(true); }
    self hide() const { return set_visible(false); }
    /// A disabled widget and everything in it takes no input.
    bool disabled() const;
    self set_disabled(bool disabled) const;
    double alpha() const;
    self set_alpha(double alpha) const;
    rgba color() const;
    self set_color(rgba color) const;
    lumo_substrate_color_type color_type() const;
    self set_color_type(lumo_substrate_color_type type) const;

    widget_transform transform() const;
    self set_anchor(vector2 anchor) const;
    self set_translate(vector2 translate) const;
    self set_scale(double scale) const;
    self reset_scale() const { return set_scale(1); }
    self set_scale_height(double scale) const;
    self set_rotation(double degrees) const;
    /// Starts an animator (engine/ui/animation.h) on the widget's transform.
    self add_animator(animator animation) const;
    self cancel_animation() const;

    // Buttons. Any widget with an action is one.

    self set_action(callback action) const;
    /// What a tap on an active button would do, without a finger: for an engine's feature that presses a button.
    void run_action() const;
    /// A tap on an inactive button runs its `unactive_action`.
    bool active() const;
    self set_active(bool active) const;
    self set_unactive_action(callback action) const;
    /// When a finger comes down on the button, and when it is lifted, on the button or not.
    self set_touch_action(callback action) const;
    self set_release_action(callback action) const;
    city_theme_button_type button_type() const;
    self set_button_type(city_theme_button_type type) const;
    bool is_pressed() const;
    self set_is_pressed(bool pressed) const;
    self set_is_pulse(bool pulse) const;
    std::string pressed_image() const;
    self set_pressed_image(std::string_view name) const;
    self set_unactive_image(std::string_view name) const;
    self set_hit_image(std::string_view name) const;
    self set_hit_zone_only_image(bool only_image) const;
    bool hit_zone_only_image() const;
    std::string hit_image() const;
    /// Whether the point, in the widget's own coordinates, lies in its hit zone: its rectangle, and for a button that
    /// takes touches on its image only, an opaque part of its hit image.
    bool is_in_hit_zone2(vector2 point) const;

    // Labels.

    std::string caption() const;
    self set_caption(std::string_view caption) const;
    /// The text, with images that stand in for its icon fields.
    self set_label_data(std::vector<std::string> images, std::string_view text) const;
    /// The label's images are whole textures rather than parts of an atlas.
    self set_use_textures(bool use_textures) const;
    double width_of_caption() const;
    /// With its lines wrapped at the label's width.
    double height_of_caption() const;
    /// With its lines wrapped at the box's width, and cut to the box.
    vector2 size_of_caption(vector2 box) const;
    font_info font() const;
    self set_font(font_info font) const;
    self set_outline_type(surf_font_outline_type type) const;
    self set_border_color(rgba color) const;
    text_shadow shadow() const;
    self set_shadow(text_shadow shadow) const;
    self set_text_adjust_font_size(bool adjust) const;
    self set_single_line(bool single) const;
    /// Seconds left: from here on the label counts down by itself and keeps its caption current.
    double time() const;
    self set_time(double seconds) const;
    /// A length of time in seconds, shown as a time label shows it but standing still: how long something takes.
    self set_length(double seconds) const;

    // Images.

    std::string image_name() const;
    self set_image_name(std::string_view name) const;
    std::string texture_name() const;
    /// A texture that does not exist is not taken.
    self set_texture_name(std::string_view name) const;
    self set_remote_texture(std::string_view url) const;
    self set_ready_progress_as_indicator() const;
    self set_seady_progress_as_image(std::string_view placeholder) const;
    bool h_mirror() const;
    self set_h_mirror(bool mirrored) const;
    bool v_mirror() const;
    self set_v_mirror(bool mirrored) const;
    image_source_type source_type() const;
    self set_source_type(image_source_type type) const;
    self set_stretch(bool stretch) const;
    self set_ninepatch_info(ninepatch_info info) const;
    ninepatch_info ninepatch() const;
    bool rotated() const;
    self set_rotated(bool rotated) const;
    /// The image's natural size, which a layout without a rectangle gives the widget.
    vector2 image_size() const;

    /// While clipping is on, the widget draws only inside the clip rectangle, which is in the same coordinates as
    /// its `rect`.
    rectangle custom_clip_rect() const;
    self set_custom_clip_rect(const rectangle& clip) const;
    bool custom_clip() const;
    self set_custom_clip(bool on) const;
    text_layout text_style() const;
    self set_text_style(text_layout style) const;

    // Progress bars.

    self set_range(double minimum, double maximum) const;
    double pos() const;
    self set_pos(double pos) const;

    /// Its drawable state (engine/ui/widget_look.h); null when the widget is dead.
    const widget_properties* look() const;
    /// For the engine (engine/ui/internal/widget_node.h); null when the widget is dead.
    widget_node* node() const;

private:
    view_module* hosted() const;
    widget_control* any_control() const;

    /// The weak reference tells whether the node still lives; the pointer saves locking it on every call.
    std::weak_ptr<widget_node> m_node;
    widget_node* m_target = nullptr;
};

} // namespace city
