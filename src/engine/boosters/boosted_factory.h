#pragma once

#include "engine/model/field.h"

#include <string>
#include <string_view>

namespace city {

/// The booster fields of a factory, as of the last state update. All are 0 while it is not boosted.
struct factory_boost {
    /// The production that was left when the boost was applied; it ages like `process_end`.
    millis original_process_end = 0;
    double booster_ratio = 0;
    millis booster_duration = 0; ///< Spent under the boost so far.

    bool is_applied() const { return original_process_end > 0; }
    /// The production still to run, in milliseconds, `elapsed` after the last update.
    double work_left(millis elapsed = 0) const;
    bool operator==(const factory_boost&) const = default;
};

factory_boost get_boost(const game_object& factory);
/// Set the factory's `process_end` first: a boost belongs to that one run, and ends when the run does.
void set_boost(game_object& factory, const factory_boost& boost);
/// Re-times a run that has `length` to go at normal speed, for a booster with `booster_time` left.
void apply_boost(game_object& factory, millis length, millis booster_time, double acceleration);

/// The factory's booster type while a booster of it runs, else empty: what the command "put" carries as "boost". A
/// rule reads it as of its processing time, `since_processing` behind the last update.
std::string get_running_booster_type(const object_info& factory, millis since_processing = 0);
/// Speeds up the contract that has just started, if the booster that it was put under still ran at the command's
/// processing time, which lies `since_processing` behind the last update (`local_state::time_since_processing`): a
/// command that runs again after a refusal reads the time that the booster had left when it first ran.
void boost_started_contract(game_object& factory, std::string_view booster_type, millis since_processing = 0);

/// The production still to run as of now, in seconds. Under a boost it drains faster than real time.
double get_work_left(const game_object& factory);
/// The same as of a moment of the server's clock.
double get_work_left_at(const game_object& factory, millis moment);

game_field::object_list get_objects_by_booster_type(std::string_view booster_type);

/// Gives the booster fields to the objects whose type has a `use_booster_type`.
void register_boosted_factories(game_field& field);

} // namespace city
