#pragma once

#include "support/json.h"

namespace city {
class local_state;
class state_node;
} // namespace city

namespace city::chests {

/// An absent time, which every time test takes for a moment long past.
constexpr double no_time = -1;

/// The server's clock in seconds, with its fraction.
double server_now_sec();
/// The server time in seconds that a command is processed as of: it stays when the command runs again.
double processing_time_sec(const local_state& state);

/// Milliseconds from now to the absolute time `t` in seconds; −1 when `t` is past or absent. So 0 or less is now, past
/// or absent, and above 0 is to come.
double get_value_time_remaining_msec(double t);
/// The same from the server time `now` in seconds, such as a command's processing time.
double get_value_time_remaining_msec(double t, double now);

/// What every timed action record holds: the editions and the three times of its start window and its run, as
/// absolute server seconds. The server counts them from the state's last update; `time_shift_s` remembers by how much
/// that moment lagged behind the server's clock at the parse, so they are written back counted from the same moment.
struct timed_action_record {
    std::optional<std::int64_t> v;
    std::optional<std::int64_t> sv;
    double start_begin_time = no_time;
    double start_end_time = no_time;
    double expire_time = no_time;

    /// The edition last started is the current one; two absent editions are equal.
    bool is_started() const { return v == sv; }

    bool operator==(const timed_action_record&) const = default;
};

/// The lag and the reading and writing of the shared fields, for every record of that scheme.
class timed_action_clock {
public:
    /// The server time less the lag of the last parse.
    double corrected_time() const;
    /// The same at a server time in milliseconds, such as a command's processing time.
    double corrected_time_at(millis server_time) const;
    double time_shift_s() const { return m_time_shift_s; }

    /// Fixes the lag against the state's last update and reads the shared fields.
    timed_action_record read(json_view source);
    /// A time counted from the state's last update, made absolute; no time stays none.
    double absolute(json_view relative) const;
    void write(const timed_action_record& record, json_value& out) const;
    /// An absolute time counted from the corrected time, in the shortest form that reads back as the same moment:
    /// a time saved right after it was read is written as it was read.
    double relative(double absolute) const;

private:
    double m_time_shift_s = 0;
};

/// One chest slot.
struct chest_entry {
    /// The chest's type name; absent for a slot entry without one.
    std::optional<std::string> n;
    /// Absolute server seconds at which the chest is opened; absent while closed. 0 is long past.
    std::optional<double> process_end;

    bool operator==(const chest_entry&) const = default;
};

/// The chests action: the shared fields and the finish with its buffer.
struct chests_action : timed_action_record {
    double finish_time = no_time;

    bool operator==(const chests_action&) const = default;
};

/// The chests record as it is stored: the action and the slots in order.
struct chests_record : chests_action {
    std::vector<chest_entry> chests;
};

namespace trunk_parser {

/// The country attribute "chest_with_surprise" as JSON: absent without the node or with an empty text, an object
/// without keys for a text that does not parse.
std::optional<json_value> parse_data(const state_node& state);

} // namespace trunk_parser

/// The in-memory record from the parsed one; `finish_shift_s` is added to the expiry.
chests_record read_chests_record(json_view source, timed_action_clock& clock, double finish_shift_s);
/// The JSON to store: times counted from the corrected time, an empty slot list as [], a slot without keys as {}.
json_value write_chests_record(const chests_record& record, const timed_action_clock& clock);

} // namespace city::chests
