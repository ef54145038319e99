#pragma once

#include "engine/ui/widget.h"
#include "support/types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

/// Helpers that every dialog, page, bubble and widget shares. Those that open windows are in core/ui_dialogs.h, and
/// those that move things in core/ui_animations.h.
namespace city::ui_utils {

constexpr int sec_in_min = 60;
constexpr millis msec_in_min = 60'000;

// Widgets by tag. Each looks through the whole subtree of the parent and takes the first match. A setter that misses
// its widget says so in the console and counts as a missed `child`.

/// A value of a property that is set by name: "caption", "texture_name" and "image_name" take a text, "active",
/// "disabled" and "visible" a truth value, "rect" a rectangle.
using property_value = std::variant<std::string, bool, rectangle>;
/// Property name to value.
using property_map = std::vector<std::pair<std::string, property_value>>;
/// Widget tag to properties.
using content_map = std::vector<std::pair<std::string, property_map>>;

/// Gives the widget every property of the map; the widget, or none when it is not found.
widget set_control_property(const widget& parent, std::string_view tag, const property_map& properties = {});
/// The default when the widget is not found or no property is named.
property_value get_control_property(
    const widget& parent, std::string_view tag, std::string_view property, property_value default_value);
/// Sets only what differs from what the widgets have.
void setup_properties(const widget& root, const content_map& content);
/// The widget, if there is one.
widget find_el(std::string_view tag, const widget& parent);
void set_prop(std::string_view tag, std::string_view property, const property_value& value, const widget& parent);
/// An empty text when the widget is not found.
property_value get_prop(std::string_view tag, std::string_view property, const widget& parent);
void set_caption(std::string_view tag, std::string_view text, const widget& parent);
void activate(std::string_view tag, bool on, const widget& parent);
/// A widget that is not enabled is disabled.
void enable(std::string_view tag, bool on, const widget& parent);
void show(std::string_view tag, bool visible, const widget& parent);
void set_texture_name(std::string_view tag, std::string_view name, const widget& parent);
void set_image_name(std::string_view tag, std::string_view name, const widget& parent);

// Widgets.

/// Tablets have textures of their own: the name with "_ipad".
std::string get_device_texture_name(std::string_view name);
inline std::string get_texture_name(std::string_view name)
{
    return get_device_texture_name(name);
}

/// The texture, with a loading indicator until it is ready.
widget set_picture(const widget& image, std::string_view texture_name);
/// Builds the layout into a widget, which keeps its rectangle.
void build_in_place(const widget& target, std::string_view layout);
/// Lets `change` edit the rectangle of the widget with that tag.
void update_rect(const widget& parent, std::string_view tag, const std::function<void(rectangle&)>& change);
/// Hides the keyboard of the edit widget with that tag, if there is one.
void close_edit_widget(const widget& parent, std::string_view tag);

inline bool point_in_rect(double x, double y, const rectangle& rect)
{
    return covers(rect, {x, y});
}

// Times, in seconds.

struct time_part {
    double whole;
    double rest;
};

/// Exactly one unit counts as none, which is why a minute reads "60 s".
time_part get_time_part(double time, double unit);
/// Up to three units: "1 d 0 h 5 m", "2 m 0 s".
std::string str_time_simple(double seconds);
/// Up to two units, without the zeros, and in hours up to two days. It ends with a blank unless seconds come last.
std::string str_time(double seconds, bool show_zero = false);

// Texts and numbers.

/// The key itself when it has no text.
std::string tr_ru(std::string_view key);
/// Spells out the rouble sign.
std::string check_walid_money_sumbol(std::string_view price);
/// Halves go up: -2.5 gives -2.
double round(double number, int places = 0);

/// For each position in turn, the one that it changes places with; seeded with the server time.
std::vector<std::size_t> draw_shuffle_swaps(std::size_t count);

/// Shuffles in place.
template <class Element>
std::vector<Element>& get_random_shuffled_array(std::vector<Element>& list)
{
    std::size_t position = 0;
    for (const std::size_t other : draw_shuffle_swaps(list.size()))
        std::swap(list[position++], list[other]);
    return list;
}

// The device. Files are those of the documents (`file_api`).

bool is_internet_connection_lost();
bool file_exists(const std::string& path);
std::vector<std::string> lines_from(const std::string& path);
/// Every line with a line feed in front of it.
std::string read_file(const std::string& path);

} // namespace city::ui_utils
