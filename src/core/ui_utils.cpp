#include "core/ui_utils.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/edit.h"
#include "support/files.h"
#include "support/text.h"

#include <random>
#include <sstream>

namespace city::ui_utils {
namespace {

constexpr double sec_in_hour = 60 * sec_in_min;
constexpr double sec_in_day = 24 * sec_in_hour;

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

} // namespace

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
    const rectangle rect = target.rect();
    target.load_content(layout);
    target.set_rect(rect);
}

void update_rect(const widget& parent, std::string_view tag, const std::function<void(rectangle&)>& change)
{
    const widget target = parent.child(tag);
    rectangle rect = target.rect();
    change(rect);
    target.set_rect(rect);
}

void close_edit_widget(const widget& parent, std::string_view tag)
{
    if (const widget found = tag.empty() ? widget() : parent.find_child(tag))
        edit_widget(found).set_hide_keyboard_on_destroy(false).show_keyboard(false);
}

time_part get_time_part(double time, double unit)
{
    if (time <= unit)
        return {0, time};
    const double rest = std::fmod(time, unit);
    return {(time - rest) / unit, rest};
}

std::string str_time_simple(double time)
{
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
    const bool with_seconds = !hours.any() && (seconds.any() || show_zero);
    return unless_zero(hours) + unless_zero(minutes) + (with_seconds ? seconds.text() : "");
}

std::string tr_ru(std::string_view key)
{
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
    return std::floor(number * shift + 0.5) / shift;
}

std::vector<std::size_t> draw_shuffle_swaps(std::size_t count)
{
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
    return read_whole_file(path).has_value();
}

std::vector<std::string> lines_from(const std::string& path)
{
    const auto content = read_whole_file(path);
    if (!content)
        conlog("file {} doesn't exists", path);

    std::istringstream stream(content.value_or(""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string read_file(const std::string& path)
{
    std::string text;
    for (const std::string& line : lines_from(path))
        text += '\n' + line;
    return text;
}

} // namespace city::ui_utils
