/*
 * Keeps what a station gathers between picks, tells whether a pick is possible now, and carries
 * the pick out. The saved state is a facet of the field object, which the station's scripting
 * object reads through one accessor. A pick passes through the same limiting step twice, once to
 * write its amounts into the command and once to move them into the location's resources, so both
 * sides agree as long as they see the same gathered amounts. The command therefore has to be
 * filled before the local pick lowers them.
 */
#include "engine/transport/station.h"

#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/neighborhood/quest_counting.h"
#include "engine/scene/object_classes.h"
#include "engine/transport/regional_routes.h"
#include "engine/transport/route_helper_functions.h"

namespace city {
namespace {

constexpr std::string_view station_kind = "vorn_station_base";
constexpr std::string_view train_kind = "vorn_regional_train_base";

name_map<amount> amounts_of(json_view source)
{
    name_map<amount> amounts;
    for (const auto& [name, value] : source.members())
        amounts.emplace(name, value.integer());
    return amounts;
}

// Null for an object without the facet. The queries below turn that into 0, while take_of
// dereferences it unchecked, so its callers must have a station with state.
const station_state* gathered(const game_object& object)
{
    return object.facet<station_state>();
}

/// What a pick takes of what it asks for: no more than the station gathered, nor more of its cargo than the location's
/// store has room for.
struct station_take {
    amount units = 0;
    amount coins = 0;
};

station_take take_of(const game_object& station, const city_game& field_game, amount asked_units, amount asked_coins)
{
    const station_info& figures = station.info().facet<station_info>();
    const station_state& store = *gathered(station);
    // An overfull store counts as no room, not as negative room. With a capacity of 100, 80
    // stored, 50 gathered and 40 asked, the room is 20 and so is the take. Coins ignore the room.
    // The asked amounts must not be negative, as the minimum would pass them through.
    const amount room = std::max<amount>(0,
        field_game.get_resource(figures.capacity_resource_name) - field_game.get_resource(figures.store_resource_name));
    return {std::min(asked_units, std::max<amount>(0, std::min(store.current_collected_passenger, room))),
        std::min(asked_coins, std::max<amount>(0, store.current_collected_coins))};
}

} // namespace

station_info::station_info(json_view source)
    : capacity_resource_name(source["capacity_resource_name"].text()),
      store_resource_name(source["store_resource_name"].text()),
      data_resource_name(source["data_resource_name"].text()),
      limit_resource_name(source["limit_resource_name"].text()), limits(amounts_of(source["limits"])),
      resource_limit(source["resource_limit"].integer()), coins_limit(source["coins_limit"].integer()),
      minimum_pick_interval(source["minimum_pick_interval"].integer())
{
}

amount station_info::get_limit(std::string_view resource) const
{
    // A resource without an entry reads the same as one whose limit is 0.
    const auto found = limits.find(resource);
    return found == limits.end() ? 0 : found->second;
}

void station_state::parse(game_object&, const state_node& node)
{
    current_collected_passenger = node.get_integer("current_collected_passenger");
    current_collected_coins = node.get_integer("current_collected_coins");
    last_pick_time = node.get_integer("last_pick_time");
    last_pick_override = node.get_integer("last_pick_override");
}

void station_state::add_command_params(const game_object& object, vorn_command& command) const
{
    // The pick carries what it takes: its coins, and its cargo under the name of the station's resource.
    const command_params& params = command.get_params();
    const std::string& resource = object.info().facet<station_info>().data_resource_name;
    const std::optional<std::int64_t> asked_units = params.find_integer("resources_to_pick");
    const std::optional<std::int64_t> asked_coins = params.find_integer("coins_to_pick");
    // A negative ask leaves the command as it was; local_proc_pick refuses the same ask with a
    // failure. A missing ask counts as 0 in both places.
    if (command.get_command_name() != "pick" || (asked_units && *asked_units < 0) || (asked_coins && *asked_coins < 0))
        return;
    const station_take take = take_of(object, game(), asked_units.value_or(0), asked_coins.value_or(0));
    // A figure that the sender wrote under one of those names says what the pick takes too, none included.
    const auto carry = [&](std::string_view key, amount taken) {
        if (taken > 0 || params.find(key))
            command.add_param_without_duplicate(key, taken);
    };
    carry("coins", take.coins);
    if (!resource.empty())
        carry(resource, take.units);
}

void station_state::store(const game_object&, state_node& node) const
{
    // These names must match the ones that parse reads, or the amounts are lost on the next load.
    node.set_attribute("current_collected_passenger", current_collected_passenger)
        .set_attribute("current_collected_coins", current_collected_coins)
        .set_attribute("last_pick_time", last_pick_time)
        .set_attribute("last_pick_override", last_pick_override);
}

std::string vorn_station_base::transport_type() const
{
    return info().facet<transport_info>().transport_type;
}

amount vorn_station_base::current_collected_passenger() const
{
    const station_state* state = gathered(native());
    return state ? state->current_collected_passenger : 0;
}

amount vorn_station_base::current_collected_coins() const
{
    const station_state* state = gathered(native());
    return state ? state->current_collected_coins : 0;
}

amount vorn_station_base::last_pick_override() const
{
    const station_state* state = gathered(native());
    return state ? state->last_pick_override : 0;
}

bool vorn_station_base::minimum_time_passed_from_last_pick() const
{
    const station_state* state = gathered(native());
    const std::int64_t since = game().get_server_time_sec() - (state ? state->last_pick_time : 0);
    // The times are in seconds and the interval in milliseconds: 60 seconds since the pick become
    // 60000, which just satisfies an interval of 60000. A station without state counts from time
    // 0.
    return since * ms_per_second >= station().minimum_pick_interval;
}

bool vorn_station_base::resource_limit_reached() const
{
    // A limit of 0 makes even an empty station count as full.
    return current_collected_passenger() >= resource_limit();
}

bool vorn_station_base::has_available_pick_resource_cached() const
{
    return minimum_time_passed_from_last_pick() && (current_collected_passenger() > 0 || current_collected_coins() > 0);
}

bool vorn_station_base::is_collect_available() const
{
    // A capacity of 0 blocks the coins as well as the cargo. A full station is held back while its
    // override is not 0: with a limit of 50, 50 gathered and an override of 3 give false, but 49
    // gathered go on to the interval check.
    if (game().get_resource(station().capacity_resource_name) == 0 ||
        (resource_limit_reached() && last_pick_override() != 0))
        return false;
    return has_available_pick_resource_cached();
}

bool vorn_station_base::local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services)
{
    // All checks come before the first change, so a refused pick leaves the station and the
    // resources untouched. The code after each check relies on fail not returning.
    auto* store = native().facet<station_state>();
    if (!store)
        fail("station {} keeps nothing", id());
    if (!is_collect_available())
        fail("station {} has nothing to collect now", id());
    const station_info& figures = station();
    // The name is optional; when given, it must be the station's own resource.
    const std::string resource = params.text("resource_name");
    if (!resource.empty() && resource != figures.data_resource_name)
        fail("station {} gathers no {}", id(), resource);

    const amount asked_units = params.integer_or("resources_to_pick", 0);
    const amount asked_coins = params.integer_or("coins_to_pick", 0);
    if (asked_units < 0 || asked_coins < 0)
        fail("station {} cannot give {} units and {} coins", id(), asked_units, asked_coins);
    // The take is fixed before anything is added, because the added units would shrink the room
    // that it is measured against. A full store still lets coins be picked, but an ask for cargo
    // alone then fails below.
    const auto [units, coins] = take_of(native(), state.get_game(), asked_units, asked_coins);
    if (units == 0 && coins == 0)
        fail("station {} has nothing to give", id());

    if (coins > 0) {
        // Coins are paid out as a dropped item through the drop check, whereas cargo goes straight
        // into the store's resource.
        auto& checks = services.get_objects_checks();
        checks.apply_drop_item("coins", coins, checks.get_drop_check(state));
    }
    if (units > 0)
        state.add_resource(figures.store_resource_name, units);
    // The take never exceeds what was gathered, so neither amount is pushed below zero.
    store->current_collected_passenger -= units;
    store->current_collected_coins -= coins;
    // A partial pick restarts the interval too, so whatever is left has to wait it out again.
    store->last_pick_time = state.server_time();
    return true;
}

bool vorn_regional_train_base::process_touch_not_selected(vorn_action)
{
    show_regional_route_dlg(native(), false);
    return true;
}

amount room_resource_manager::get_value(std::string_view name) const
{
    return game().get_resource(name);
}

amount room_resource_manager::get_occupancy(std::string_view name) const
{
    // The same lookup as get_value: the name passed in decides whether the answer is a capacity or
    // a stored amount.
    return game().get_resource(name);
}

room_resource_manager get_room_resource_manager()
{
    return {};
}

vorn_station_base* as_station(game_object* object)
{
    // The cast also gives null when the scripting object is of another class.
    return object ? dynamic_cast<vorn_station_base*>(&object->scripting_object()) : nullptr;
}

void register_stations(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<vorn_station_base>(station_kind, regional_station_kind);
    // The predicate goes by kind, so kinds derived from the station's get the state as well. It
    // holds a reference to the class registry, which must outlive its use by the field.
    host.game().get_field().add_facet<station_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, station_kind); });
    classes.add_kind<vorn_regional_train_base>(train_kind, "vorn_building_base");
    host.game().get_field().add_facet<regional_train_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, train_kind); });
}

} // namespace city
