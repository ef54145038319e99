/*
 * Reads the clouds record and works out what the commands and the clicker need from it: the room
 * section, what is left of the countdown, which slots are free or live, and how many picks fall in
 * the current hour. That hourly count then chooses the time roll for the next cloud. The functions
 * keep no state and leave their input as it is, so a caller must store what count_pick returns.
 */
#include "events/lost_island/clouds/clouds_state.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/model/misc_functions.h"
#include "support/error.h"
#include "support/text.h"

#include <cmath>

namespace city::lost_island {
namespace {

constexpr double seconds_per_hour = 3600;

/// The number of a key or value that may have been written as text.
std::optional<double> number_of(json_view value)
{
    if (value.is_number())
        return value.as_number();
    return value.is_text() ? to_number(value.text()) : std::nullopt;
}

std::optional<double> number_of_key(std::string_view key)
{
    return to_number(key);
}

} // namespace

std::optional<json_value> parse_clouds(std::string_view text)
{
    std::optional<json_value> parsed = json_value::parse(text);
    // Valid JSON that is not an object is refused too, because the readers look members up by key.
    if (!parsed || !parsed->view().is_object())
        return std::nullopt;
    return parsed;
}

std::string text_of(json_view value)
{
    if (!value)
        return "";
    // Text comes back bare, while dump() would put quotes around it. So a version sent as 7 equals
    // one sent as "7".
    if (value.is_text())
        return value.text();
    return value.dump();
}

std::string clouds_version(json_view state)
{
    return text_of(state["version"]);
}

json_view room_section(json_view state, std::string_view version, std::int64_t room_id)
{
    // JSON keys are text, so the room number is looked up in its decimal form.
    const json_view section = state["cfg"]["versions"][version][std::to_string(room_id)];
    return section.is_object() ? section : json_view();
}

double countdown_after(double from, millis passed)
{
    if (passed <= 0)
        return from;
    // Rounding comes before the subtraction so that fractions of a millisecond do not add up over
    // repeated calls. From 2.5 seconds, 1000 ms leave 1.5; 2500 ms or more give the resting 1.0,
    // not 0.
    const millis left = to_whole(std::round(from * ms_per_second)) - passed;
    return left > 0 ? to_seconds(left) : resting_countdown;
}

millis countdown_millis(json_view state)
{
    const double left = state["dt"].number();
    return left > 0 ? to_whole(left * ms_per_second) : 0;
}

bool countdown_has_run_out(double from, millis counted)
{
    // A negative `counted` is taken as 0, so it cannot lengthen the countdown. A `from` of 0 or
    // less means that none was set, which is not the same as run out.
    return from > 0 && to_whole(std::round(from * ms_per_second)) - std::max<millis>(counted, 0) <= run_out;
}

bool is_over_max_clouds(json_view state, json_view section)
{
    // A list exactly as long as the maximum passes, since a free slot within it can still take a
    // cloud.
    return std::ssize(state["c"].elements()) > section["max_clouds"].integer();
}

bool is_clouds_room(json_view state, std::int64_t room_id)
{
    return state["r"].integer(-1) == room_id;
}

bool is_free_slot(json_view slot)
{
    if (!slot || (slot.is_object() && slot.members().empty()))
        return true;
    const json_view life = slot["de"];
    // A slot that has members but no number in `de` is neither free nor live.
    return life.is_number() && life.number() < 0;
}

bool is_live_slot(json_view slot)
{
    const json_view life = slot["de"];
    return life.is_number() && life.number() > 0;
}

std::int64_t click_period(double seconds)
{
    // 7199 seconds lie in period 1 and 7200 in period 2.
    return to_whole(std::floor(seconds / seconds_per_hour));
}

click_count current_click_count(json_view picks, double reference_time)
{
    const std::int64_t period = click_period(reference_time);
    for (const auto& [key, value] : picks.members()) {
        const std::optional<double> time = number_of_key(key);
        // Keys are times in seconds, not period numbers, so both sides go through click_period:
        // key "7300" serves a reference time of 10000, as both lie in period 2. Keys that are not
        // numbers are passed over.
        if (time && click_period(*time) == period)
            return {std::string(key), to_whole(number_of(value).value_or(0))};
    }
    return {};
}

json_value count_pick(json_view picks, double reference_time)
{
    json_value result = picks.is_object() ? json_value(picks) : json_value::object();
    const click_count current = current_click_count(picks, reference_time);
    // The key found is used again, which keeps one count for the hour: at 10000, {"7300": 2}
    // becomes {"7300": 3}. Without such a key, "10000": 1 is added. Keys of other hours stay.
    if (current.key)
        result.set(*current.key, current.count + 1);
    else
        result.set(std::to_string(to_whole(reference_time)), 1);
    return result;
}

double roll_next_gen_time(
    json_view section, std::int64_t count, objects_checks& checks, const drop_check& check, std::string_view prefix)
{
    const json_view gen_times = section["gen_times"];
    json_view chosen;
    std::optional<double> best;
    // Takes the entry with the greatest threshold that the count has reached: of the keys 0, 3 and
    // 10, a count of 5 takes 3. They are compared as numbers because as text "10" would come
    // before "3".
    for (const auto& [key, value] : gen_times.members()) {
        const std::optional<double> threshold = number_of_key(key);
        if (threshold && *threshold <= static_cast<double>(count) && (!best || *threshold > *best)) {
            best = threshold;
            chosen = value;
        }
    }
    if (!best)
        fail("{} cannot find get_next_gen_time section in config.gen_times: {}", prefix, dump_value(gen_times));
    const json_view rolls_source = chosen["get_next_gen_time"];
    if (!rolls_source)
        fail("{} cannot get rolls for get_next_gen_time", prefix);
    const drop_rolls rolls = misc_functions::load_drop_rolls_list_from_json(rolls_source.dump());
    double seconds = 0;
    // An outcome under another name than "time" refuses the command. Of several outcomes the last
    // one counts, and none at all gives 0 seconds.
    for (const auto& [name, quantity] : checks.roll_drop_rolls(rolls, check)) {
        if (name != "time")
            fail("{} wrong reward name in time format: {{ [1] = {},[2] = {},}} ", prefix, name, quantity);
        seconds = static_cast<double>(quantity);
    }
    return seconds;
}

std::string dump_value(json_view value)
{
    if (value.is_object()) {
        std::string text = "{ ";
        for (const auto& [key, member] : value.members())
            text += fmt::format("[\"{}\"] = {},", key, dump_value(member));
        return text + "} ";
    }
    if (value.is_array()) {
        std::string text = "{ ";
        // Positions count from 1, so [5, 6] is shown as "{ [1] = 5,[2] = 6,} ".
        std::int64_t position = 1;
        for (const json_view element : value.elements())
            text += fmt::format("[{}] = {},", position++, dump_value(element));
        return text + "} ";
    }
    if (!value)
        return "nil";
    return text_of(value);
}

} // namespace city::lost_island
