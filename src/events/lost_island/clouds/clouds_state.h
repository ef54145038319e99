#pragma once

#include "support/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city {

class drop_check;
class objects_checks;

namespace lost_island {

/// The clouds state: the record that the server sends as text. It is kept as read and written back with the changes
/// alone, so that whatever it holds beyond them survives.
///
/// `version` the configuration in force, `cfg.versions[version][room]` the room sections, `r` the room of the clouds,
/// `c` the slots, `dt` the seconds to the next cloud, `p` the picks by click period, `fp` whether the player has
/// picked one.
std::optional<json_value> parse_clouds(std::string_view text);

/// A version is compared as text: a number that the server sent stays its decimal form.
std::string text_of(json_view value);

/// The state's own `version`.
std::string clouds_version(json_view state);
/// The room section of the state's `version` and that room; a null view when there is none.
json_view room_section(json_view state, std::string_view version, std::int64_t room_id);

/// A countdown that has run out rests at this many seconds until a new state replaces it.
constexpr double resting_countdown = 1.0;

/// What is left of a running countdown of `from` seconds once `passed` milliseconds have gone, counted in whole
/// milliseconds: a countdown started again from what it left comes to the figure of one counted in one go. At rest
/// once used up.
double countdown_after(double from, millis passed);

/// The milliseconds left of `dt`; 0 when none is pending.
millis countdown_millis(json_view state);
/// Whether a countdown of `from` seconds has run out once `counted` milliseconds have gone, so that the manager asks
/// for the next cloud: it rests, or no more than the engine's run-out is left of it.
bool countdown_has_run_out(double from, millis counted);
/// Whether the state holds more slots than its room section allows, as after a new version: no cloud is made then.
bool is_over_max_clouds(json_view state, json_view section);
/// Whether the player is in the room where the clouds live.
bool is_clouds_room(json_view state, std::int64_t room_id);

/// A missing, null or empty slot, or one whose `de` is below 0.
bool is_free_slot(json_view slot);
/// A slot whose `de` is above 0. A slot whose `de` is 0 is spent: neither free nor live.
bool is_live_slot(json_view slot);

/// The click count of the period of the reference time, and the key of `p` under which it is stored.
struct click_count {
    std::optional<std::string> key;
    std::int64_t count = 0;
};

/// A time in seconds lies in the hour that it has begun: a time exactly on the hour starts the next period.
std::int64_t click_period(double seconds);
/// Of the first key in key order that lies in the period of the reference time.
click_count current_click_count(json_view picks, double reference_time);
/// `p` with the pick counted: under the key of the period, or under a new key, the reference time.
json_value count_pick(json_view picks, double reference_time);

/// The seconds of the time roll for that click count. `prefix` begins every refusal, as "[cloud_pick]".
double roll_next_gen_time(
    json_view section, std::int64_t count, objects_checks& checks, const drop_check& check, std::string_view prefix);

/// Values in the form that refusals show them: "{ [\"de\"] = 5,} ".
std::string dump_value(json_view value);

} // namespace lost_island
} // namespace city
