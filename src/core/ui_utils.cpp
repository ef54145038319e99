/*
 * Reads and writes widget properties by name, splits times into units for display, and wraps small
 * calls to the device, the texts and the documents. Property access runs through one table that
 * pairs each name with a typed reader and writer; the named setters such as set_caption and show
 * end there by way of set_prop. Unknown names and values of the wrong kind are reported and change
 * nothing. Both time formatters share split_time and differ in where days begin and which units
 * they print.
 */
#include "core/ui_utils.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/startup/startup_platform.h"
#include "engine/ui/edit.h"
#include "support/text.h"

#include <random>
#include <sstream>

namespace city::ui_utils {
namespace {

constexpr double sec_in_hour = 60 * sec_in_min;
constexpr double sec_in_day = 24 * sec_in_hour;

// One unit of a split time. Days, hours and minutes hold whole numbers, while seconds take what is
// left and may have a fraction, which is why text() goes through to_whole.
struct time_unit {
    double count;
    std::string_view label_key;
    std::string_view default_label;

    bool any() const { return count > 0; }
    std::string text() const { return fmt::format("{} {}", to_whole(count), tr(label_key, default_label)); }
};

/// Days, hours, minutes and seconds. Up to `days_above` the time is told in hours.
std::array<time_unit, 4> split_time(double time, double days_above)
{
    // Each remainder feeds the next smaller unit. 100000 seconds are 1 d 3 h 46 m 40 s when days
    // begin above one day, but 27 h 46 m 40 s when they begin above two.
    const time_part days = time > days_above ? get_time_part(time, sec_in_day) : time_part{0, time};
    const time_part hours = get_time_part(days.rest, sec_in_hour);
    const time_part minutes = get_time_part(hours.rest, sec_in_min);
    return {{
        {days.whole, "*TimerDay", "d"},
        {hours.whole, "*TimerHour", "h"},
        {minutes.whole, "*TimerMin", "m"},
        {minutes.rest, "*TimerSec", "s"},
    }};
}

/// How a property is read and written by name.
struct named_property {
    std::string_view name;
    property_value (*read)(const widget&);
    /// False for a value of the wrong kind.
    bool (*write)(const widget&, const property_value&);
};

// The getter is a template argument, so each instance is a plain function that fits the pointer in
// named_property.
template <auto getter>
property_value read_as(const widget& source)
{
    return (source.*getter)();
}

template <class Value, auto setter>
bool write_as(const widget& target, const property_value& value)
{
    // Null when the variant holds another kind. A truth value for "caption" is thus refused, and
    // the widget stays as it was.
    const Value* given = std::get_if<Value>(&value);
    if (given)
        (target.*setter)(*given);
    return given != nullptr;
}

// The one list of names that can be set or read. The kind given to write_as must be the one that
// the getter yields, or a value that was read could not be written back.
constexpr named_property named_properties[] = {
    {"caption", read_as<&widget::caption>, write_as<std::string, &widget::set_caption>},
    {"active", read_as<&widget::active>, write_as<bool, &widget::set_active>},
    {"disabled", read_as<&widget::disabled>, write_as<bool, &widget::set_disabled>},
    {"visible", read_as<&widget::visible>, write_as<bool, &widget::set_visible>},
    {"texture_name", read_as<&widget::texture_name>, write_as<std::string, &widget::set_texture_name>},
    {"image_name", read_as<&widget::image_name>, write_as<std::string, &widget::set_image_name>},
    {"rect", read_as<&widget::rect>, write_as<rectangle, &widget::set_rect>},
};

// The result points into the constant table, so it stays valid. An unknown name is reported here,
// and callers need only check for null.
const named_property* find_property(std::string_view name)
{
    for (const named_property& each : named_properties)
        if (each.name == name)
            return &each;
    report_fault("[ui_utils] no widget property \"{}\"", name);
    return nullptr;
}

void write_property(const widget& target, std::string_view name, const property_value& value)
{
    const named_property* property = find_property(name);
    if (property && !property->write(target, value))
        report_fault("[ui_utils] a value of the wrong kind for \"{}\" of \"{}\"", name, target.tag());
}

/// The setters' look-up: a miss is said in the console, and is a missed `child` too.
widget find_to_set(std::string_view tag, const widget& parent)
{
    const widget found = find_el(tag, parent);
    if (!found && parent) {
        conlog("not found {}", tag);
        // Called only for its side effect of counting the miss; the result is dropped. A missing
        // parent was already logged by find_el.
        parent.child(tag);
    }
    return found;
}

} // namespace

widget set_control_property(const widget& parent, std::string_view tag, const property_map& properties)
{
    if (!parent) {
        errlog("[ui_utils] set_control_property get null 'parent' ");
        return {};
    }
    // Callers ask whether the widget is there, so a miss is an answer here and not a fault.
    const widget found = parent.find_child(tag);
    // The properties are applied in the order of the map. With an empty map this is a mere
    // look-up.
    if (found)
        for (const auto& [name, value] : properties)
            write_property(found, name, value);
    return found;
}

property_value get_control_property(
    const widget& parent, std::string_view tag, std::string_view property, property_value default_value)
{
    if (!parent) {
        errlog("[ui_utils] get_control_property get null 'parent' ");
        return default_value;
    }
    const widget found = parent.find_child(tag);
    // The name is looked up only for a widget that was found and a name that is not empty, so
    // asking without a property yields the default and no fault report.
    const named_property* known = found && !property.empty() ? find_property(property) : nullptr;
    return known ? known->read(found) : default_value;
}

void setup_properties(const widget& root, const content_map& content)
{
    for (const auto& [tag, properties] : content) {
        const widget found = find_to_set(tag, root);
        if (!found)
            continue;
        // Unchanged values never reach the setter. A value of the wrong kind always differs from
        // the current one, since variants of different kinds are unequal, so it still gets to
        // write_property and is reported there.
        for (const auto& [name, value] : properties)
            if (const named_property* known = find_property(name); known && known->read(found) != value)
                write_property(found, name, value);
    }
}

widget find_el(std::string_view tag, const widget& parent)
{
    if (!parent)
        conlog("no parent for {} found", tag);
    return parent.find_child(tag);
}

void set_prop(std::string_view tag, std::string_view property, const property_value& value, const widget& parent)
{
    if (const widget found = find_to_set(tag, parent))
        write_property(found, property, value);
}

property_value get_prop(std::string_view tag, std::string_view property, const widget& parent)
{
    const widget found = find_el(tag, parent);
    if (!found) {
        conlog("not found {}", tag);
        // A miss gives a text even for a property such as "visible", so a caller must check the
        // kind before taking a truth value out.
        return std::string();
    }
    const named_property* known = find_property(property);
    return known ? known->read(found) : std::string();
}

void set_caption(std::string_view tag, std::string_view text, const widget& parent)
{
    // The text is copied into a std::string because the variant holds no string_view.
    set_prop(tag, "caption", std::string(text), parent);
}

void activate(std::string_view tag, bool on, const widget& parent)
{
    set_prop(tag, "active", on, parent);
}

void enable(std::string_view tag, bool on, const widget& parent)
{
    // The property has the opposite sense: enabling writes false to "disabled".
    set_prop(tag, "disabled", !on, parent);
}

void show(std::string_view tag, bool visible, const widget& parent)
{
    set_prop(tag, "visible", visible, parent);
}

void set_texture_name(std::string_view tag, std::string_view name, const widget& parent)
{
    set_prop(tag, "texture_name", std::string(name), parent);
}

void set_image_name(std::string_view tag, std::string_view name, const widget& parent)
{
    set_prop(tag, "image_name", std::string(name), parent);
}

std::string get_device_texture_name(std::string_view name)
{
    return std::string(name) + (framework().device().is_tablet ? "_ipad" : "");
}

widget set_picture(const widget& image, std::string_view texture_name)
{
    return image.set_ready_progress_as_indicator().set_texture_name(texture_name);
}

void build_in_place(const widget& target, std::string_view layout)
{
    // Saved first and restored after the load, so that a rectangle set by the layout does not
    // replace the widget's own.
    const rectangle rect = target.rect();
    target.load_content(layout);
    target.set_rect(rect);
}

void update_rect(const widget& parent, std::string_view tag, const std::function<void(rectangle&)>& change)
{
    // The change works on a copy, and the widget sees only the finished rectangle, in one call.
    // The function must not be empty, as calling an empty std::function throws.
    const widget target = parent.child(tag);
    rectangle rect = target.rect();
    change(rect);
    target.set_rect(rect);
}

void close_edit_widget(const widget& parent, std::string_view tag)
{
    // An empty tag counts as no widget and is not searched for.
    if (const widget found = tag.empty() ? widget() : parent.find_child(tag))
        edit_widget(found).set_hide_keyboard_on_destroy(false).show_keyboard(false);
}

time_part get_time_part(double time, double unit)
{
    // With a unit of 60, a time of 60 gives {0, 60}, 61 gives {1, 1} and 120 gives {2, 0}. A
    // negative time also comes back whole as the rest.
    if (time <= unit)
        return {0, time};
    const double rest = std::fmod(time, unit);
    return {(time - rest) / unit, rest};
}

std::string str_time_simple(double time)
{
    // The largest unit present decides which ones are printed, zeros included. 90000 seconds read
    // "1 d 1 h 0 m", with the seconds dropped, and exactly one day reads "24 h 0 m 0 s".
    const auto [days, hours, minutes, seconds] = split_time(time, sec_in_day);
    if (days.any())
        return join({days.text(), hours.text(), minutes.text()}, " ");
    if (hours.any())
        return join({hours.text(), minutes.text(), seconds.text()}, " ");
    return minutes.any() ? minutes.text() + ' ' + seconds.text() : seconds.text();
}

std::string str_time(double time, bool show_zero)
{
    const auto [days, hours, minutes, seconds] = split_time(time, 2 * sec_in_day);
    const auto unless_zero = [](const time_unit& unit) { return unit.any() ? unit.text() + ' ' : ""; };
    if (days.any())
        return unless_zero(days) + unless_zero(hours);
    // Seconds appear only below one hour. 7200 gives "2 h " with its trailing blank, 125 gives "2
    // m 5 s", and 0 gives an empty text, or "0 s" with show_zero.
    const bool with_seconds = !hours.any() && (seconds.any() || show_zero);
    return unless_zero(hours) + unless_zero(minutes) + (with_seconds ? seconds.text() : "");
}

std::string tr_ru(std::string_view key)
{
    // The empty default makes a missing text recognisable, so that the key can stand in for it.
    const std::string text = tr(key, "");
    return text.empty() ? std::string(key) : text;
}

std::string check_walid_money_sumbol(std::string_view price)
{
    return replace_all(price, "₽", "руб");
}

double round(double number, int places)
{
    const double shift = std::pow(10, places);
    // Adding a half before the floor sends halves upward on both sides of zero: to one place, 1.25
    // gives 1.3 and -1.25 gives -1.2.
    return std::floor(number * shift + 0.5) / shift;
}

std::vector<std::size_t> draw_shuffle_swaps(std::size_t count)
{
    // The same millisecond and the same count give the same swaps.
    std::mt19937_64 generator(static_cast<std::uint64_t>(game().get_server_time_msec()));
    std::vector<std::size_t> swaps(count);
    for (std::size_t& other : swaps)
        other = generator() % count;
    return swaps;
}

bool is_internet_connection_lost()
{
    return !framework().platform().is_internet_available;
}

bool file_exists(const std::string& path)
{
    return documents().file_exist(path);
}

std::vector<std::string> lines_from(const std::string& path)
{
    // A missing file is logged and then treated as empty text, so the caller gets no lines either
    // way and must ask file_exists to tell the two apart.
    const auto content = documents().read_text_file(path);
    if (!content)
        conlog("file {} doesn't exists", path);

    std::istringstream stream(content.value_or(""));
    std::vector<std::string> lines;
    // A line feed at the end adds no empty line: "a\nb\n" gives two lines.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string read_file(const std::string& path)
{
    std::string text;
    // Two lines a and b become "\na\nb", so a text that is not empty starts with a line feed. A
    // missing or empty file gives an empty text.
    for (const std::string& line : lines_from(path))
        text += '\n' + line;
    return text;
}

} // namespace city::ui_utils
