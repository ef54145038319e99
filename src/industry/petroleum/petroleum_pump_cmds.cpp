#include "industry/petroleum/petroleum_pump_cmds.h"

#include "core/scriptable_commands.h"
#include "core/startup/init.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/industry/petroleum.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/kept_record.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "industry/petroleum/petroleum_api.h"
#include "support/types.h"

#include <cmath>

namespace city::industry {
namespace {

constexpr auto start_wire_name = "put";
constexpr auto force_wire_name = "force_pump";
constexpr int main_city_room = 0;

/// Each station's counts of the pumpings started and of those forced: only the rules of the start and of the force
/// write them, and a refusal takes its count back.
struct pumping_counts {
    kept_map<object_id, std::int64_t> started{"the pumpings started"};
    kept_map<object_id, std::int64_t> forced{"the pumpings forced"};
};

std::int64_t count_of(const kept_map<object_id, std::int64_t>& counts, object_id station)
{
    const std::int64_t* count = counts.find(station);
    return count ? *count : 0;
}

/// The tutorial hears it first, as it leads the player through the pumping.
void fire_event(std::string_view event_id, amount count)
{
    if (is_tutorial_mode())
        tutorial().fire_event(event_id, count);
    quests_processor().fire_event(event_id, count);
}

/// The station that the command names, as it stands on the field.
game_object& require_station(const command_params& params)
{
    game_object& named = require_object(params);
    game_object* station = misc_functions::find_object_on_field(named.info().type_name);
    // The page and the bubble act on the station that the field finds; another one of its type is none of theirs.
    if (station != &named)
        fail("Object not found on field");
    if (!station->facet<pumping_state>())
        fail("Object is no pumping station: {}", station->info().type_name);
    return *station;
}

void require_state(const game_object& station, vorn_object_state expected)
{
    if (station.object_state != expected)
        fail("Wrong object state {}", static_cast<int>(station.object_state));
}

struct checked_source {
    std::string name;
    amount count = 0;
};

/// The sources of the pump data, each one that the station's oil may come from (the resource it fills names them).
std::vector<checked_source> require_sources(const game_object& station, std::string_view pump_data)
{
    const object_info* filled = find_info(station.info().facet<pumping_info>().pump_resource);
    const std::vector<std::string> none;
    const std::vector<std::string>& allowed = filled ? filled->facet<pumping_info>().pump_sources : none;
    // The page names each source once.
    std::set<std::string> named;
    for (const std::string& entry : split(pump_data, ","))
        if (const std::vector<std::string> pieces = split(entry, ":");
            pieces.size() >= 2 && !named.insert(pieces[0]).second)
            fail("Pump source named twice {}", pieces[0]);
    std::vector<checked_source> sources;
    for (const auto& [name, count_text] : get_pump_sources(pump_data)) {
        // Any other resource that the player holds would otherwise be pumped as oil.
        if (std::ranges::find(allowed, name) == allowed.end())
            fail("Wrong pump source {}", name);
        // A count that is no whole number, or below 0, would put oil back into its source.
        const std::optional<std::int64_t> count = to_exact_integer(count_text);
        if (!count || *count < 0)
            fail("Wrong resource count {}", name);
        if (game().get_resource(name) < *count)
            fail("Not enought resource {}", name);
        sources.push_back({name, *count});
    }
    return sources;
}

vorn_cmd_local_status start_pump(const command_params& params, local_state& state, delegate_obj_info&)
{
    const std::string rate_text = params.text("throughput");
    const std::optional<double> rate = to_number(rate_text);
    if (!rate || *rate <= 0)
        fail("Current throughput is zero");
    game_object& station = require_station(params);
    // The station's page sends the rate that it computes; any other would pump faster than the pipeline carries.
    if (*rate != get_pumping_throughput(station))
        fail("Wrong throughput {}", rate_text);
    require_state(station, object_state_standby);
    const std::vector<checked_source> sources = require_sources(station, params.text("pump_data"));
    amount total = 0;
    for (const checked_source& source : sources)
        total = bounded_sum(total, source.count);
    if (total == 0)
        fail("Resource count is 0 for");
    const std::string& storage = station.info().facet<pumping_info>().pump_resource;
    if (bounded_sum(game().get_resource(storage), total) > room_resource_manager::get_max_value(storage))
        fail("Not enought resource capacity {}", storage);

    for (const checked_source& source : sources)
        game().set_resource(source.name, game().get_resource(source.name) - source.count);
    auto& pumping = *station.facet<pumping_state>();
    const millis computed = to_whole(std::floor(static_cast<double>(total) / *rate) * ms_per_second);
    const millis duration = is_tutorial_mode() && pumping.put_override > 0 ? pumping.put_override : computed;
    station.object_state = object_state_working;
    station.process_end = duration;
    pumping.start(total, rate_text, duration);
    ++framework().component<pumping_counts>().started.write(station.id());
    // The start counts for the tutorial and the quests in every mode, and a refusal takes the count back.
    for (const std::string& tag : station.info().quest_tags) {
        const std::string event = tag + ":put";
        tutorial().fire_event(event, 1);
        quests_processor().fire_event(event, 1);
    }
    field_changed(state, station);
    vrblog("commands", "[start_pump] processed!");
    return cmd_local_processed_need_send;
}

} // namespace

amount force_pump_cost(const game_object& station)
{
    return force_pump_cost_at(station, game().get_server_time_msec());
}

amount force_pump_cost_at(const game_object& station, millis moment)
{
    return misc_functions::get_action_cost("contract_force", game().time_left_at(station.process_end, moment));
}

amount force_pump_cost_of(object_id station)
{
    const game_object* found = find_object(station);
    return found ? force_pump_cost(*found) : 0;
}

namespace {

vorn_cmd_local_status force_pump(const command_params& params, local_state& state, delegate_obj_info&)
{
    game_object& station = require_station(params);
    require_state(station, object_state_working);
    const amount cost = force_pump_cost(station);
    if (cost <= 0)
        fail("Have no info about cost of force action");
    if (state.gold < cost)
        fail("Not enought gold. Have: {}. need: {}", state.gold, cost);
    const std::string& storage = station.info().facet<pumping_info>().pump_resource;
    const object_info* stored = find_info(storage);
    if (!stored)
        fail("Invalid object_info for: {}", storage);
    auto& pumping = *station.facet<pumping_state>();
    const amount filled = bounded_sum(game().get_resource(storage), pumping.oil_count);
    if (game().get_resource(stored->facet<pumping_info>().limit_type) < filled)
        fail("Not enought resource capacity {}", storage);

    game().set_resource(storage, filled);
    for (const std::string& tag : station.info().quest_tags)
        fire_event(fmt::format("{}:picked_{}", tag, storage), pumping.oil_count);
    station.object_state = object_state_standby;
    station.process_end = 0;
    pumping.clear();
    state.gold -= cost;
    ++framework().component<pumping_counts>().forced.write(station.id());
    field_changed(state, station);
    vrblog("commands", "[force_pump] processed!");
    return cmd_local_processed_need_send;
}

} // namespace

std::int64_t pumpings_started(object_id station)
{
    return count_of(framework().component<pumping_counts>().started, station);
}

std::int64_t pumpings_forced(object_id station)
{
    return count_of(framework().component<pumping_counts>().forced, station);
}

std::vector<pump_source> get_pump_sources(std::string_view pump_data)
{
    std::vector<pump_source> sources;
    // Each source's place in the list, so that a long pump data finds its earlier entries at once.
    hashed_name_map<std::size_t> place_of;
    for (const std::string& entry : split(pump_data, ",")) {
        const std::vector<std::string> pieces = split(entry, ":");
        if (pieces.size() < 2)
            continue;
        if (const auto [place, added] = place_of.try_emplace(pieces[0], sources.size()); !added)
            sources[place->second].count = pieces[1];
        else
            sources.push_back({pieces[0], pieces[1]});
    }
    return sources;
}

std::string make_pump_data(amount from_reserve, amount from_warehouse)
{
    return fmt::format("drill_oil_res:{},oil_res:{}", from_reserve, from_warehouse);
}

vorn_scriptable_command create_petroleum_start_pump_cmd(
    object_id station, std::string_view throughput, std::string_view pump_data)
{
    vorn_scriptable_command command(
        start_wire_name, {{"item_id", station}, {"throughput", throughput}, {"pump_data", pump_data}}, main_city_room);
    command.item_id = station;
    command.append_complete_callback([] { vrblog("commands", "start_pump complete_callback"); });
    command.append_error_callback([] { vrblog("commands", "start_pump error_callback"); });
    return command;
}

vorn_scriptable_command create_petroleum_force_pump_cmd(object_id station)
{
    vorn_scriptable_command command(force_wire_name, {{"item_id", station}}, main_city_room);
    command.item_id = station;
    command.append_complete_callback([] { vrblog("commands", "force_pump complete_callback"); });
    command.append_error_callback([] { vrblog("commands", "force_pump error_callback"); });
    return command;
}

void register_pumping_starts(engine& host)
{
    host.add_component<pumping_counts>();
}

void petroleum_start_pump_init()
{
    city_scriptable_commands().add_command(
        start_wire_name, "item_id=ID:room_object throughput=N pump_data=TEXT", start_pump);
    // The engine's contract put goes by the same name: a put that names a pumping station is the pumping's.
    framework().cmd_processor().add_rules_claim(start_wire_name, [](const command_params& params) {
        const game_object* named = find_named_object(params);
        return named && named->facet<pumping_state>();
    });
}

void petroleum_force_pump_init()
{
    city_scriptable_commands().add_command(force_wire_name, "item_id=ID:room_object", force_pump);
}

} // namespace city::industry
