#pragma once

#include "engine/commands/command.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
class game_object;
}

namespace city::industry {

/// A source of a pumping and its count, in the order of the sources text.
struct pump_source {
    std::string name;
    std::string count;
};

/// "drill_oil_res:40,oil_res:0": a later entry of the same source replaces the count of the earlier one.
std::vector<pump_source> get_pump_sources(std::string_view pump_data);
/// The sources text of a pumping from the reserve and the warehouse, the reserve first.
std::string make_pump_data(amount from_reserve, amount from_warehouse);

/// "put": takes the oil out of its sources and sets the station pumping.
vorn_scriptable_command create_petroleum_start_pump_cmd(
    object_id station, std::string_view throughput, std::string_view pump_data);
/// What "force_pump" takes of the station now; its windows show it, and bind their Yes to it.
amount force_pump_cost(const game_object& station);
/// The same as of a moment of the server's clock: what a view drew at its last timer step.
amount force_pump_cost_at(const game_object& station, millis moment);
/// The same of the station with that id, 0 when it has gone.
amount force_pump_cost_of(object_id station);
/// "force_pump": the whole quantity lands in the oil storage at once, for tarvbucks.
vorn_scriptable_command create_petroleum_force_pump_cmd(object_id station);

/// How many pumpings the station has started here. A refused start takes its count back with it; the end of a pumping,
/// in its time or forced, leaves the count as it is: so a pumping that is gone was taken back where the count fell.
std::int64_t pumpings_started(object_id station);
/// How many pumpings the station has had forced here; a refused force takes its count back.
std::int64_t pumpings_forced(object_id station);

/// The record of the starts and the forces, which lives as long as the engine.
void register_pumping_starts(engine& host);
void petroleum_start_pump_init();
void petroleum_force_pump_init();

} // namespace city::industry
