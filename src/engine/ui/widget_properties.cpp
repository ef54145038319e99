/*
 * Implements the `widget` handle's accessors, along with the text measuring and font fitting that
 * labels need. A handle holds no state of its own: getters copy a field out of the node behind it
 * and setters store into that node, both through `read` and `write`, which tolerate a handle with
 * no node. A change of rectangle or caption is also announced to the widget's control, after the
 * new value is stored, while other setters store silently. A label's caption is either stored text
 * or a countdown computed from the engine clock whenever it is asked for, so measuring always goes
 * through `caption()`.
 */
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/formats.h"
#include "engine/platform/http.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/text_measure.h"
#include "engine/ui/textures.h"
#include "support/text.h"

namespace city {
namespace {

// Returns a copy of the field, or a value-initialised `Value` if the handle has no node. That
// fallback is not the field's default in `widget_properties`: a fresh node has `visible` true and
// `alpha` 1, but an empty handle reads as hidden, inactive and with alpha 0.
template <class Value>
Value read(const widget& source, Value widget_properties::*property)
{
    const widget_node* node = source.node();
    return node ? node->*property : Value();
}

// Stores into the node and does nothing without one, so setters can be chained on an empty handle.
// `Given` is deduced apart from `Value` so that a `std::string_view` can be assigned to a
// `std::string` field, or `std::nullopt` to an optional one. The handle is const because only the
// node changes.
template <class Value, class Given>
const widget& write(const widget& target, Value widget_properties::*property, Given given)
{
    if (widget_node* node = target.node())
        node->*property = std::move(given);
    return target;
}

// The same for one part of the node's transform. Here `Value` is deduced from both arguments, so
// the value must have exactly the type of the part, or the call does not compile.
template <class Value>
const widget& write(const widget& target, Value widget_transform::*part, Value value)
{
    if (widget_node* node = target.node())
        node->transform.*part = value;
    return target;
}

// Call this after the write, never before: the control reads the new state from the widget inside
// `on_changed`. Old and new values are not compared, so setting the same rectangle again is
// announced too.
const widget& announce_change(const widget& changed)
{
    if (auto* control = changed.control<widget_control>())
        control->on_changed();
    return changed;
}

/// Lines wrap at `width`, unless that is 0.
vector2 measure_caption(const widget& label, double width)
{
    // Uses `caption()` rather than the stored field, so a running countdown is measured by the
    // text it shows at this moment.
    return measure_text(label.caption(), font_of(label), width);
}

} // namespace

// clang-format off
std::string widget::tag() const { return read(*this, &widget_properties::tag); }
rectangle widget::rect() const { return read(*this, &widget_properties::rect); }
bool widget::disabled() const { return read(*this, &widget_properties::disabled); }
double widget::alpha() const { return read(*this, &widget_properties::alpha); }
rgba widget::color() const { return read(*this, &widget_properties::color); }
lumo_substrate_color_type widget::color_type() const { return read(*this, &widget_properties::color_type); }
widget_transform widget::transform() const { return read(*this, &widget_properties::transform); }
bool widget::is_pressed() const { return read(*this, &widget_properties::is_pressed); }
std::string widget::image_name() const { return read(*this, &widget_properties::image_name); }
std::string widget::pressed_image() const { return read(*this, &widget_properties::pressed_image); }
std::string widget::texture_name() const { return read(*this, &widget_properties::texture_name); }
city_theme_button_type widget::button_type() const { return read(*this, &widget_properties::button_type); }
font_info widget::font() const { return read(*this, &widget_properties::font); }
bool widget::h_mirror() const { return read(*this, &widget_properties::h_mirror); }
bool widget::v_mirror() const { return read(*this, &widget_properties::v_mirror); }
bool widget::hit_zone_only_image() const { return read(*this, &widget_properties::hit_zone_only_image); }
std::string widget::hit_image() const { return read(*this, &widget_properties::hit_image); }
double widget::pos() const { return read(*this, &widget_properties::pos); }
// This is the widget's own flag only; a widget inside a hidden parent still answers true here.
bool widget::visible() const { return read(*this, &widget_properties::visible); }
bool widget::active() const { return read(*this, &widget_properties::active); }

// This setter and the plain ones after it only store. A control that keeps something derived from
// such a property is not told through `on_changed`.
widget::self widget::set_tag(std::string_view tag) const { return write(*this, &widget_properties::tag, tag); }
widget::self widget::set_visible(bool visible) const { return write(*this, &widget_properties::visible, visible); }
widget::self widget::set_disabled(bool disabled) const { return write(*this, &widget_properties::disabled, disabled); }
widget::self widget::set_alpha(double alpha) const { return write(*this, &widget_properties::alpha, alpha); }
widget::self widget::set_color(rgba color) const { return write(*this, &widget_properties::color, color); }
widget::self widget::set_color_type(lumo_substrate_color_type type) const { return write(*this, &widget_properties::color_type, type); }
widget::self widget::set_active(bool active) const { return write(*this, &widget_properties::active, active); }
widget::self widget::set_unactive_action(callback action) const { return write(*this, &widget_properties::unactive_action, std::move(action)); }
widget::self widget::set_touch_action(callback action) const { return write(*this, &widget_properties::touch_action, std::move(action)); }
widget::self widget::set_release_action(callback action) const { return write(*this, &widget_properties::release_action, std::move(action)); }
widget::self widget::set_button_type(city_theme_button_type type) const { return write(*this, &widget_properties::button_type, type); }
widget::self widget::set_is_pressed(bool pressed) const { return write(*this, &widget_properties::is_pressed, pressed); }
widget::self widget::set_is_pulse(bool pulse) const { return write(*this, &widget_properties::is_pulse, pulse); }
widget::self widget::set_pressed_image(std::string_view name) const { return write(*this, &widget_properties::pressed_image, name); }
widget::self widget::set_unactive_image(std::string_view name) const { return write(*this, &widget_properties::unactive_image, name); }
widget::self widget::set_hit_image(std::string_view name) const { return write(*this, &widget_properties::hit_image, name); }
widget::self widget::set_hit_zone_only_image(bool only_image) const { return write(*this, &widget_properties::hit_zone_only_image, only_image); }
widget::self widget::set_font(font_info font) const { return write(*this, &widget_properties::font, std::move(font)); }
widget::self widget::set_outline_type(surf_font_outline_type type) const { return write(*this, &widget_properties::outline_type, type); }
widget::self widget::set_border_color(rgba color) const { return write(*this, &widget_properties::border_color, color); }
widget::self widget::set_text_adjust_font_size(bool adjust) const { return write(*this, &widget_properties::text_adjust_font_size, adjust); }
text_shadow widget::shadow() const { return read(*this, &widget_properties::shadow); }
widget::self widget::set_shadow(text_shadow shadow) const { return write(*this, &widget_properties::shadow, shadow); }
widget::self widget::set_single_line(bool single) const { return write(*this, &widget_properties::single_line, single); }
widget::self widget::set_ninepatch_info(ninepatch_info info) const { return write(*this, &widget_properties::ninepatch, info); }
// The name is stored unchecked, unlike in `set_texture_name`, which ignores a texture that does
// not exist.
widget::self widget::set_image_name(std::string_view name) const { return write(*this, &widget_properties::image_name, name); }
widget::self widget::set_h_mirror(bool mirrored) const { return write(*this, &widget_properties::h_mirror, mirrored); }
widget::self widget::set_v_mirror(bool mirrored) const { return write(*this, &widget_properties::v_mirror, mirrored); }
image_source_type widget::source_type() const { return read(*this, &widget_properties::source_type); }
widget::self widget::set_source_type(image_source_type type) const { return write(*this, &widget_properties::source_type, type); }
widget::self widget::set_stretch(bool stretch) const { return write(*this, &widget_properties::stretch, stretch); }
ninepatch_info widget::ninepatch() const { return read(*this, &widget_properties::ninepatch); }
bool widget::rotated() const { return read(*this, &widget_properties::rotated); }
widget::self widget::set_rotated(bool rotated) const { return write(*this, &widget_properties::rotated, rotated); }
// The size of the picture itself, looked up by image name; the widget's rectangle plays no part in
// it.
vector2 widget::image_size() const { return *this ? texture_size(image_name()) : vector2(); }
rectangle widget::custom_clip_rect() const { return read(*this, &widget_properties::custom_clip_rect); }
widget::self widget::set_custom_clip_rect(const rectangle& clip) const { return write(*this, &widget_properties::custom_clip_rect, clip); }
bool widget::custom_clip() const { return read(*this, &widget_properties::custom_clip); }
widget::self widget::set_custom_clip(bool on) const { return write(*this, &widget_properties::custom_clip, on); }
text_layout widget::text_style() const { return read(*this, &widget_properties::text_style); }
widget::self widget::set_text_style(text_layout style) const { return write(*this, &widget_properties::text_style, std::move(style)); }
widget::self widget::set_seady_progress_as_image(std::string_view placeholder) const { return write(*this, &widget_properties::loading_image, placeholder); }
widget::self widget::set_ready_progress_as_indicator() const { return write(*this, &widget_properties::shows_loading_indicator, true); }

// The transform setters leave the rectangle as it is, so `rect()`, `screen_rect()` and the caption
// measurements do not reflect them, and no control is notified.
widget::self widget::set_anchor(vector2 anchor) const { return write(*this, &widget_transform::anchor, anchor); }
widget::self widget::set_translate(vector2 translate) const { return write(*this, &widget_transform::translate, translate); }
widget::self widget::set_scale(double scale) const { return write(*this, &widget_transform::scale, scale); }
widget::self widget::set_scale_height(double scale) const { return write(*this, &widget_transform::scale_height, scale); }
widget::self widget::set_rotation(double degrees) const { return write(*this, &widget_transform::rotation, degrees); }
// clang-format on

widget::self widget::set_remote_texture(std::string_view url) const
{
    // The address often comes from another player's profile: only one of the web goes to the network.
    if (url.empty() || is_web_address(url))
        return write(*this, &widget_properties::remote_texture, url);
    // A refused address also clears the one stored before, so the widget does not go on showing
    // the previous picture as if it were the new one.
    warnlog("the widget \"{}\" takes no remote picture from {}", tag(), url);
    return write(*this, &widget_properties::remote_texture, std::string_view());
}

// The widget's area in its own coordinates, with the origin at its top left corner; children are
// placed relative to this.
rectangle widget::client_rect() const
{
    return {0, 0, rect().width, rect().height};
}

// Walks from the parent out to the root, adding up positions. A child at (5, 5) in a parent at
// (10, 20) in a root at (100, 0) ends up at (115, 25). The `transform` of the widgets on the way
// is not applied.
rectangle widget::screen_rect() const
{
    rectangle result = rect();
    for (const widget_node* outer = get_parent().node(); outer; outer = outer->parent) {
        // The control maps from its content's coordinates to the widget's own first, as a scrolled
        // area needs; only then may the widget's position in its parent be added.
        if (outer->control)
            result = outer->control->from_content(result);
        result.x += outer->rect.x;
        result.y += outer->rect.y;
    }
    return result;
}

// The position and size setters below all end here, so that each of them announces the change
// once, with the complete rectangle in place.
widget::self widget::set_rect(const rectangle& rect) const
{
    return announce_change(write(*this, &widget_properties::rect, rect));
}

widget::self widget::set_position(vector2 position) const
{
    const rectangle old = rect();
    return set_rect({position.x, position.y, old.width, old.height});
}

widget::self widget::set_width(double width) const
{
    const rectangle old = rect();
    return set_rect({old.x, old.y, width, old.height});
}

widget::self widget::set_height(double height) const
{
    const rectangle old = rect();
    return set_rect({old.x, old.y, old.width, height});
}

// The offset is relative to the current position: a widget at (10, 20) moved by (5, -5) lands at
// (15, 15), its size unchanged.
widget::self widget::move_by(vector2 offset) const
{
    return set_position(vector2(rect()) + offset);
}

// Clearing the name matters when `action` is empty: `find_action` would otherwise fall back to
// whatever a module has bound to the layout's name, and the button would still do something.
widget::self widget::set_action(callback action) const
{
    write(*this, &widget_properties::action_name, "");
    return write(*this, &widget_properties::action, std::move(action));
}

void widget::run_action() const
{
    const widget_node* own = node();
    const callback* action = own ? own->find_action() : nullptr;
    // Runs a copy, because the action may replace itself with `set_action` or bring down its own
    // widget, which would destroy the stored callable in the middle of its call.
    if (action)
        callback{*action}();
}

// A countdown hides the stored caption for as long as `countdown_end` is set, even after it has
// reached zero. Seconds are rounded up, so 0.4 s left still counts as 1 and zero appears only at
// the very end.
std::string widget::caption() const
{
    if (read(*this, &widget_properties::countdown_end))
        return framework().formats().format_time_as_flash(std::ceil(time()));
    return read(*this, &widget_properties::caption);
}

// The countdown has to go first; otherwise `caption()` would keep returning the time, also to a
// control that measures the text in `on_changed`.
widget::self widget::set_caption(std::string_view caption) const
{
    write(*this, &widget_properties::countdown_end, std::nullopt);
    return announce_change(write(*this, &widget_properties::caption, caption));
}

// The images are stored before the caption, whose setter makes the announcement, so the control
// sees both new values in a single `on_changed`.
widget::self widget::set_label_data(std::vector<std::string> images, std::string_view text) const
{
    return write(*this, &widget_properties::label_images, std::move(images)).set_caption(text);
}

widget::self widget::set_use_textures(bool use_textures) const
{
    return write(*this, &widget_properties::use_textures, use_textures);
}

// Measured as unwrapped text, whatever the widget's width.
double widget::width_of_caption() const
{
    return measure_caption(*this, 0).x;
}

// Lines wrap at the widget's current width, so set the width before asking for the height.
double widget::height_of_caption() const
{
    return measure_caption(*this, rect().width).y;
}

// Wraps at the width of the box and then caps both sides to it: text measuring 80 by 50 in a box
// of 100 by 40 gives 80 by 40. A result equal to the box height can therefore mean that the text
// does not fit.
vector2 widget::size_of_caption(vector2 box) const
{
    const vector2 size = measure_caption(*this, box.x);
    return {std::min(size.x, box.x), std::min(size.y, box.y)};
}

// Seconds left until the end tick, never below 0. A label without a countdown also gives 0, so the
// result does not tell a finished countdown from none.
double widget::time() const
{
    const auto end = read(*this, &widget_properties::countdown_end);
    return end ? to_seconds(std::max<millis>(*end - framework().clock().tick(), 0)) : 0;
}

// Stores the end as an absolute tick, rounded to whole milliseconds, so nothing has to count down
// each turn. At tick 10000, 2.5 seconds give an end of 12500. `on_changed` is not called, neither
// here nor as the shown time runs.
widget::self widget::set_time(double seconds) const
{
    const millis end = framework().clock().tick() + to_whole(std::round(seconds * ms_per_second));
    return write(*this, &widget_properties::countdown_end, end);
}

// Writes a duration as fixed text, which does not run down; going through `set_caption`, it also
// ends a countdown. 61.2 seconds are formatted as 62.
widget::self widget::set_length(double seconds) const
{
    return set_caption(framework().formats().format_time_as_flash(std::ceil(seconds)));
}

// An unknown name is ignored without a message and the previous texture stays.
widget::self widget::set_texture_name(std::string_view name) const
{
    return has_texture(name) ? write(*this, &widget_properties::texture_name, name) : *this;
}

namespace {

/// A widget whose control fills it by itself takes neither range nor position from outside.
bool takes_pos(const widget& bar)
{
    // A widget without a control, or whose control leaves the position to others, accepts the
    // values. Otherwise every refused call is reported as a fault.
    const auto* control = bar.control<widget_control>();
    if (!control || !control->keeps_pos())
        return true;
    report_fault("the widget \"{}\" fills by itself and takes no range or position", bar.tag());
    return false;
}

} // namespace

// Both ends are accepted or refused together. The current position is not adjusted to the new
// range.
widget::self widget::set_range(double minimum, double maximum) const
{
    if (!takes_pos(*this))
        return *this;
    write(*this, &widget_properties::range_minimum, minimum);
    return write(*this, &widget_properties::range_maximum, maximum);
}

widget::self widget::set_pos(double pos) const
{
    return takes_pos(*this) ? write(*this, &widget_properties::pos, pos) : *this;
}

// Fills in the default size where the label has none, in the returned copy only; the label's own
// font keeps its unset size.
font_info font_of(const widget& label)
{
    font_info font = label.font();
    if (font.size <= 0)
        font.size = default_font_size;
    return font;
}

// Gives a zero size for empty text, and also when the engine has no `text_measure` component;
// callers must not take zero to mean that the text is empty.
vector2 measure_text(std::string_view text, const font_info& font, double width)
{
    const text_measure* measure = framework().find_component<text_measure>();
    return measure && !text.empty() ? measure->measure(text, font, width) : vector2();
}

// Finds the largest size at which the caption fits the label on unwrapped lines, if the label asks
// for fitting. The label's own font is not changed. Without a `text_measure` component everything
// measures zero and the full size is returned.
double fitted_font_size(const widget& label)
{
    font_info font = font_of(label);
    if (!read(label, &widget_properties::text_adjust_font_size))
        return font.size;
    const vector2 room = size_of(label.rect());
    const std::string text = label.caption();
    // Captures `font` by reference, so each call measures with the size that the loop has just
    // set.
    const auto fits = [&] {
        const vector2 size = measure_text(text, font, 0);
        return size.x <= room.x && size.y <= room.y;
    };
    // Steps down through whole sizes: 14.5 goes to 14, then 13. It stops at 1 even if the text is
    // still too large there.
    while (font.size > 1 && !fits())
        font.size = std::max(std::ceil(font.size) - 1, 1.0);
    return font.size;
}

} // namespace city
