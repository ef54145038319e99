/*
 * Reads the railway scheme of each room from the configuration and lets a route be edited against
 * it. The window works on a controller whose edits stay in its own copy of the train's route; its
 * station records compute their figures from the field and that copy on each call. An edited route
 * reaches the train through the "regional_route" action, which sends a command with the stops
 * joined by commas. The command replays those stops through a second controller and writes them to
 * the train only if none is refused. An open controller then picks up the train's route when the
 * country state changes.
 */
#include "engine/transport/regional_routes.h"

#include "engine/collections/buff_receivers.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/scene_view.h"
#include "engine/transport/route_helper_functions.h"
#include "engine/transport/station.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

using check = city_transport_regional_station_check;

constexpr double seconds_per_hour = 3600;

/// One station of a location's scheme: the stations that ways join it to, each with its alternative ways.
struct scheme_station {
    explicit scheme_station(json_view source) : tag(source["tag"].text()), too_far(source["too_far"].flag())
    {
        // The order of the alternatives is kept, because `chosen_ways` prefers the earlier ones.
        // For example, "connected": {"b": [["w1", "w2"], ["w3"]]} says that b is reached either by
        // w1 and w2 together or by w3 alone.
        for (const auto& [joined, alternatives] : source["connected"].members()) {
            auto& ways = connected.emplace_back(std::string(joined), std::vector<std::vector<std::string>>{}).second;
            for (const json_view alternative : alternatives.elements())
                ways.push_back(alternative.texts());
        }
    }

    std::string tag;
    bool too_far;
    std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> connected;
};

/// A location's railway: its stations, central first, and the most stops a route may have.
struct railway_scheme {
    explicit railway_scheme(json_view source)
        : transport_type(source["transport_type"].text("train")), max_length(source["max_length"].small(3)),
          stations(source["stations"].records<scheme_station>())
    {
    }

    std::string transport_type;
    int max_length;
    std::vector<scheme_station> stations;

    // Points into `stations`, so the result holds only while that list is unchanged. Null for an
    // unknown tag.
    const scheme_station* find(std::string_view tag) const
    {
        const auto found = std::ranges::find(stations, tag, &scheme_station::tag);
        return found == stations.end() ? nullptr : &*found;
    }
};

struct railway_schemes {
    static constexpr std::string_view section = "regional_routes";

    explicit railway_schemes(json_view source)
    {
        for (const auto& [room, scheme] : source.members())
            rooms.emplace(room, railway_scheme(scheme));
    }

    // Keyed by the room id written as text, which is why `scheme_of_room` converts the id before
    // looking it up.
    name_map<railway_scheme> rooms;
};

// Null both when the configuration has no schemes at all and when it has none for this room, so
// callers test one result for both cases.
const railway_scheme* scheme_of_room(int room_id)
{
    const auto* schemes = framework().object_factory().config<railway_schemes>();
    return schemes ? find_in(schemes->rooms, to_text(room_id)) : nullptr;
}

// Rounds down to whole units per hour: 0.25 per second gives 900, and 0.0005 per second gives 1
// (from 1.8).
amount per_hour(double per_second)
{
    return static_cast<amount>(std::floor(per_second * seconds_per_hour));
}

class sample_route_controller;

/// A station of the sample scheme, read from the field and the controller whenever it is asked.
class sample_station_record final : public regional_station_record {
public:
    // Keeps references to the controller and to its scheme entry, so a record must not be used
    // after its controller is gone, even by someone who still shares ownership of the record.
    sample_station_record(const sample_route_controller& owner, const scheme_station& scheme);

    bool station_complete_build() const override;
    bool built_for_needed_stage() const override;
    bool is_in_route() const override;
    amount passangers_current_productivity() const override
    {
        return std::min(passangers_current_productivity_no_limit(), passangers_max_productivity());
    }
    amount passangers_current_productivity_with_vehicle() const override;
    amount passangers_current_productivity_no_limit() const override;
    amount passangers_max_productivity() const override;
    amount passengers_current_collected() const override;
    amount passengers_current_limit() const override;
    std::vector<std::string> connected_stations() const override;
    std::vector<std::vector<std::string>> routes(std::string_view tag) const override;

    /// Coins per hour that the trains bring, within the station's limit.
    amount coins_productivity() const;
    amount max_coins_productivity() const;

private:
    // Looked up anew on each call, since the building may appear, change or go while the window is
    // open. Null when nothing on the field has the tag, so the figures below fall back to 0 and
    // the build checks to false.
    game_object* object() const { return field().find_object_by_quest_tag(station_tag); }
    /// What the other trains that stop here bring per hour.
    double others_per_hour(bool coins) const;

    const sample_route_controller& m_owner;
    const scheme_station& m_scheme;
};

/// The engine's route controller: the location's scheme from the city data, stations and trains from the field,
/// ways and bridges finished as the player's unlockers of their names say.
class sample_route_controller final : public route_controller {
public:
    // Without a train, as in statistics mode, the id stays 0 and both routes stay empty. The
    // records only store the reference to this controller while it is being built; they read it
    // for the first time in `refresh_totals`, which therefore comes last.
    sample_route_controller(const railway_scheme& scheme, const game_object* train, const game_object* invoker)
        : m_scheme(scheme), m_train(train ? train->id() : 0)
    {
        if (const auto* state = train ? train->facet<regional_train_state>() : nullptr)
            m_route = m_base_route = state->route;
        framework().notify_center().subscribe(m_life, [this](const notification& event) {
            if (event.is(events::country_state_changed))
                follow_train();
        });
        for (const scheme_station& station : scheme.stations)
            m_stations.push_back(std::make_shared<sample_station_record>(*this, station));
        // The invoker is matched by quest tag, so the building finds its record at whatever stage
        // carries that tag. No match leaves `m_invoker` null.
        if (invoker)
            for (const auto& station : m_stations)
                if (invoker->info().has_quest_tag(station->station_tag))
                    m_invoker = station.get();
        refresh_totals();
    }

    const std::vector<std::shared_ptr<regional_station_record>>& get_stations_list() const override
    {
        return m_stations;
    }

    // The next leg starts at the last stop, or at the central station while the route is empty:
    // with the route a, b, a request for c gives the ways from b to c. An empty `from` means that
    // the two are not joined, and `can_add_to_route` reads it that way.
    regional_route_value get_route_for_staion(std::string_view tag) const override
    {
        const std::string from = m_route.empty() ? central_tag() : m_route.back();
        if (!stations_conected_by_ways(from, tag))
            return {"", std::string(tag), {}};
        return {from, std::string(tag), chosen_ways(from, tag)};
    }

    // The first failing check gives the verdict, so the order decides which reason the player
    // sees. The central station is refused like an unknown one, as every route starts from it
    // without listing it.
    check can_add_to_route(std::string_view tag, const regional_route_value& route) const override
    {
        const regional_station_record* station = find_station(tag);
        if (!station || station == m_stations.front().get())
            return check::unknown_error;
        if (station->is_in_route())
            return check::already_in_route;
        if (!station->built_for_needed_stage())
            return check::station_not_build_enough;
        // `find` cannot give null here: the records are made from the scheme's own stations, and
        // an unknown tag has already returned above.
        if (m_scheme.find(tag)->too_far)
            return check::station_too_far;
        if (route.from.empty())
            return check::station_not_conected;
        if (!get_needed_complete_way(route).empty())
            return check::ways_to_station_not_completed;
        // Compares the length before the stop is added: with a maximum of 3, a route of two stops
        // takes one more and a route of three is full.
        if (get_route_length() >= get_route_max_length())
            return check::route_is_full;
        return check::everything_is_ok;
    }

    // Appends without checking anything; the rules are in `can_add_to_route`, which has to be
    // asked beforehand.
    void add_station_to_route(std::string_view tag, const regional_route_value&) override
    {
        m_route.emplace_back(tag);
        changed();
    }

    /// The stops after it stay as far as each still joins the one before, so the route stays one that could be drawn.
    void delete_station_from_route(std::string_view tag) override
    {
        // Works on a copy because `first_refused` clears `m_route` before it reads its argument.
        // With the route a, b, c, deleting b replays a and then c; if a is not joined to c, only a
        // remains. The refusal itself is not needed, since the shortened route is the result.
        std::vector<std::string> rest = m_route;
        std::erase(rest, tag);
        first_refused(rest);
        changed();
    }

    std::string first_not_completed_station(const regional_route_value& route) const override { return route.to; }

    // The first unfinished way of the leg, or an empty string when all are finished, which
    // `can_add_to_route` takes as permission to go on.
    std::string get_needed_complete_way(const regional_route_value& route) const override
    {
        const auto missing =
            std::ranges::find_if(route.ways, [this](const auto& way) { return !is_way_complete(way); });
        return missing == route.ways.end() ? "" : *missing;
    }

    // Weaker than `built_for_needed_stage`: it asks only that construction is over, not that the
    // stage has a limit above zero.
    bool is_station_built(std::string_view tag) const override
    {
        const game_object* object = field().find_object_by_quest_tag(tag);
        return object && object->object_state != object_state_building;
    }

    // Counts stops from 1, so in the route a, b the station b gets "2". Empty for a station
    // outside the route.
    std::vector<std::string> get_station_numbers(std::string_view tag) const override
    {
        std::vector<std::string> numbers;
        for (std::size_t stop = 0; stop < m_route.size(); ++stop)
            if (m_route[stop] == tag)
                numbers.push_back(to_text(stop + 1));
        return numbers;
    }

    std::vector<std::string> get_current_route() const override { return m_route; }
    // Compares the stops in order, so a, b against b, a counts as a change, and undoing an edit by
    // hand makes the route unchanged again.
    bool is_route_changed() const override { return m_route != m_base_route; }
    bool is_base_route_empty() const override { return m_base_route.empty(); }
    int get_route_length() const override { return static_cast<int>(m_route.size()); }
    int get_route_max_length() const override { return m_scheme.max_length; }
    object_id vehicle_id() const override { return m_train; }

    // The "regional_route" command is refused unless it carries this same place. 0 when there is
    // no train or it has no train state.
    std::int64_t vehicle_place() const override
    {
        const game_object* train = find_object(m_train);
        const auto* state = train ? train->facet<regional_train_state>() : nullptr;
        return state ? state->place : 0;
    }

    std::string vehicle_name() const override
    {
        const game_object* train = find_object(m_train);
        return train ? train->info().description : "";
    }

    std::string vehicle_image() const override
    {
        const game_object* train = find_object(m_train);
        return train ? train->info().image_path : "";
    }

    // Depends on the route that the train runs, not on the one being edited: adding stops to an
    // idle train leaves it idle until it takes the new route.
    transport_state get_vehicle_status() const override
    {
        return m_base_route.empty() ? transport_state::idle : transport_state::work;
    }

    amount current_vehicle_coins_productivity() const override
    {
        return static_cast<amount>(
            route_helper_functions::calculate_coins_per_hour_for_vehicle(framework().object_factory(), m_train));
    }

    amount current_vehicle_passengers_productivity() const override
    {
        return static_cast<amount>(
            route_helper_functions::calculate_resource_per_hour_for_vehicle(framework().object_factory(), m_train));
    }

    void on_change_route_unavailable() override
    {
        framework().dialogs().show_tooltip(tr("*CityTransportRegionalRouteNotChanged", "Change the route first"),
            center_of(framework().windows().desktop().rect()));
    }

    const regional_station_record* get_invoker_station() const override { return m_invoker; }

    // Without a train the scheme's type is used, so `others_per_hour` can still collect the
    // vehicles of a station in statistics mode.
    std::string get_transport_type() const override
    {
        const game_object* train = find_object(m_train);
        return train ? train->info().facet<transport_info>().transport_type : m_scheme.transport_type;
    }

    // Reads only the list of `first`, so the answer can differ when the arguments are swapped: a
    // join counts in both directions only if both stations list it. A join listed with no
    // alternatives counts as none.
    bool stations_conected_by_ways(std::string_view first, std::string_view second) const override
    {
        return !alternatives(first, second).empty();
    }

    bool is_way_complete(std::string_view way) const override { return game().get_unlocker(way); }

    // This controller gives a definite answer each time. Only the alternative chosen for a leg
    // counts, so a way from another alternative between the same stations is not in the route.
    std::optional<bool> is_way_in_route(std::string_view way) const override
    {
        // The round trip is closed through the central station: the route a, b gives the legs
        // centre to a, a to b and b to centre. An empty route has only one entry here, so there is
        // no leg to check.
        std::vector<std::string> stops{central_tag()};
        stops.insert(stops.end(), m_route.begin(), m_route.end());
        if (!m_route.empty())
            stops.push_back(central_tag());
        for (std::size_t leg = 1; leg < stops.size(); ++leg)
            if (contains(chosen_ways(stops[leg - 1], stops[leg]), way))
                return true;
        return false;
    }

    bool is_bridge_built(std::string_view bridge) const override { return game().get_unlocker(bridge); }

    void goto_upgrade_station_dlg() override
    {
        if (const game_object* central = field().find_object_by_quest_tag(central_tag()))
            show_metro_style_dialog(*central, metro_style_upgrade_page);
    }

    /// The first of the stops that the editor would refuse to add, in their order from an empty route, and why. The
    /// route is left with the stops before it.
    std::optional<std::pair<std::string, check>> first_refused(const std::vector<std::string>& stops)
    {
        // The route is cleared first because each check judges a stop against `m_route`: its last
        // stop, its length and the stations already in it. `stops` must therefore not be `m_route`
        // itself. With a maximum of 3 and four stops that are otherwise fine, the fourth is
        // returned as `route_is_full` and three stay. Totals and the window are not refreshed
        // here; `delete_station_from_route` does that afterwards.
        m_route.clear();
        for (const std::string& stop : stops) {
            if (const check result = can_add_to_route(stop, get_route_for_staion(stop));
                result != check::everything_is_ok)
                return std::pair{stop, result};
            m_route.push_back(stop);
        }
        return std::nullopt;
    }

    bool in_route(std::string_view tag) const { return std::ranges::find(m_route, tag) != m_route.end(); }
    object_id train() const { return m_train; }
    // Takes the front of the station list, so the scheme needs at least one station.
    const std::string& central_tag() const { return m_scheme.stations.front().tag; }

private:
    const regional_station_record* find_station(std::string_view tag) const
    {
        // The explicit reference return type lets the search compare the tags in place; without it
        // the lambda would copy a string for each station.
        const auto found = std::ranges::find(
            m_stations, tag, [](const auto& station) -> const std::string& { return station->station_tag; });
        return found == m_stations.end() ? nullptr : found->get();
    }

    std::vector<std::vector<std::string>> alternatives(std::string_view first, std::string_view second) const
    {
        if (const scheme_station* station = m_scheme.find(first))
            for (const auto& [joined, ways] : station->connected)
                if (joined == second)
                    return ways;
        return {};
    }

    /// The first alternative whose ways are all finished, else the first.
    std::vector<std::string> chosen_ways(std::string_view first, std::string_view second) const
    {
        // With the alternatives w1, w2 and w3, where only w3 is finished, the result is w3. If
        // neither alternative is finished, the result is w1, w2, and `get_needed_complete_way`
        // then names the first of these that is still missing.
        const auto ways = alternatives(first, second);
        for (const auto& alternative : ways)
            if (std::ranges::all_of(alternative, [this](const auto& way) { return is_way_complete(way); }))
                return alternative;
        return ways.empty() ? std::vector<std::string>{} : ways.front();
    }

    void refresh_totals()
    {
        // The totals are sums and this runs after each change, so they have to start from zero.
        all_stations_passengers_productivity = all_stations_max_passengers_productivity =
            all_stations_passengers_productivity_no_limit = all_stations_coins_productivity =
                all_stations_max_coins_productivity = 0;
        // Starts at 1 to leave out the central station, which is first in the list and never a
        // stop.
        for (std::size_t index = 1; index < m_stations.size(); ++index) {
            // The cast holds because the constructor puts nothing but `sample_station_record` into
            // `m_stations`.
            const auto& station = static_cast<const sample_station_record&>(*m_stations[index]);
            // What the trains bring, which may pass what the stations take: the statistics show that as an overload.
            all_stations_passengers_productivity += station.passangers_current_productivity_no_limit();
            all_stations_max_passengers_productivity += station.passangers_max_productivity();
            all_stations_passengers_productivity_no_limit += station.passangers_current_productivity_no_limit();
            // Unlike the passengers above, coins are already cut to the limit of each station, so
            // a surplus at one does not make up for a shortfall at another.
            all_stations_coins_productivity += station.coins_productivity();
            all_stations_max_coins_productivity += station.max_coins_productivity();
        }
        const game_object* central = field().find_object_by_quest_tag(central_tag());
        // A building whose info has an empty `produce` list counts as finished, the same test as
        // in `station_complete_build`.
        need_upgrade_central_station = central && !central->info().produce.empty();
        object_description = central ? central->info().description : "";
    }

    /// The train's route has changed under the window (a new route refused or run again, a change from outside): the
    /// editor starts from it, and so does the edit unless the player has changed it.
    void follow_train()
    {
        const game_object* train = find_object(m_train);
        const auto* state = train ? train->facet<regional_train_state>() : nullptr;
        // The event is not tied to one train, so a notification that leaves this train's route as
        // it was ends here without a redraw.
        if (!state || state->route == m_base_route)
            return;
        // This comparison has to come before the base route is replaced, as it tells whether the
        // player has edited anything. If the train goes from a to a, b, an untouched edit becomes
        // a, b too, while an edit of a, c stays and is from then on compared with a, b.
        if (m_route == m_base_route)
            m_route = state->route;
        m_base_route = state->route;
        changed();
    }

    /// The window redraws on a later turn, as the engine's controller calls back.
    void changed()
    {
        // The totals are renewed before the callback is posted, so the redraw reads figures that
        // match the new route.
        refresh_totals();
        framework().post(m_life.guard([this] { call_if_set(update_dialog_callback); }));
    }

    // Only a reference: the scheme has to outlive the controller.
    const railway_scheme& m_scheme;
    // Kept as an id and looked up at each use, so a train that has left the field gives empty
    // values rather than a dangling pointer.
    object_id m_train;
    // The route that the train runs, as last seen; the edit in `m_route` is compared with it.
    std::vector<std::string> m_base_route;
    std::vector<std::string> m_route;
    std::vector<std::shared_ptr<regional_station_record>> m_stations;
    // Points to a record owned by `m_stations`; null when the window was opened for a train.
    const regional_station_record* m_invoker = nullptr;
    // Declared last and so destroyed first, ahead of the routes and stations that the subscribed
    // and posted callbacks use.
    lifetime m_life;
};

sample_station_record::sample_station_record(const sample_route_controller& owner, const scheme_station& scheme)
    : m_owner(owner), m_scheme(scheme)
{
    station_tag = scheme.tag;
    // Name and resource come from the first stage, so they are known even before the station is
    // built. A tag without any stage leaves both empty.
    const auto& stages = framework().object_factory().get_object_info_by_quest_tag(scheme.tag);
    if (!stages.empty()) {
        station_name = stages.front()->type_name;
        data_resource_name = stages.front()->facet<station_info>().data_resource_name;
    }
}

bool sample_station_record::station_complete_build() const
{
    const game_object* station = object();
    return station && station->object_state != object_state_building && station->info().produce.empty();
}

bool sample_station_record::built_for_needed_stage() const
{
    const game_object* station = object();
    if (!station || station->object_state == object_state_building)
        return false;
    const station_info& figures = station->info().facet<station_info>();
    // A stage that names no limited resource is ready for trains as it is; one that does needs a
    // limit above zero for it.
    return figures.limit_resource_name.empty() || figures.get_limit(figures.limit_resource_name) > 0;
}

bool sample_station_record::is_in_route() const
{
    return m_owner.in_route(station_tag);
}

// The train being edited is left out because its route on the field may differ from the edit.
// Callers add its share themselves, according to the edited route, so it is neither missed nor
// counted twice.
double sample_station_record::others_per_hour(bool coins) const
{
    const game_object* station = object();
    if (!station)
        return 0;
    const auto& factory = framework().object_factory();
    double brought = 0;
    for (const object_id vehicle :
        route_helper_functions::collect_vehicles_that_pass_in_station(m_owner.get_transport_type(), station->info()))
        if (vehicle != m_owner.train())
            brought += coins ? route_helper_functions::calculate_coins_per_hour_for_vehicle(factory, vehicle)
                             : route_helper_functions::calculate_resource_per_hour_for_vehicle(factory, vehicle);
    return brought;
}

// Adds the train whether or not the edited route stops here, which shows what the station would
// get with it. If the others bring 100, the train 50 and the limit is 120, this gives 120 even for
// a station outside the route.
amount sample_station_record::passangers_current_productivity_with_vehicle() const
{
    return std::min(static_cast<amount>(others_per_hour(false)) + m_owner.current_vehicle_passengers_productivity(),
        passangers_max_productivity());
}

// Adds the train only when the edited route stops here. With 100 from the others, 50 from the
// train and a limit of 120, this gives 150 inside the route and 100 outside, and
// `passangers_current_productivity` gives 120 and 100.
amount sample_station_record::passangers_current_productivity_no_limit() const
{
    return static_cast<amount>(others_per_hour(false)) +
        (is_in_route() ? m_owner.current_vehicle_passengers_productivity() : 0);
}

// 0 without a building, which also brings the figures cut to this limit down to 0.
amount sample_station_record::passangers_max_productivity() const
{
    const game_object* station = object();
    return station ? per_hour(station->info().facet<buff_receiver_info>().get_productivity_limit("passengers")) : 0;
}

amount sample_station_record::passengers_current_collected() const
{
    const vorn_station_base* station = as_station(object());
    return station ? station->current_collected_passenger() : 0;
}

amount sample_station_record::passengers_current_limit() const
{
    const vorn_station_base* station = as_station(object());
    return station ? station->resource_limit() : 0;
}

std::vector<std::string> sample_station_record::connected_stations() const
{
    std::vector<std::string> joined;
    for (const auto& [tag, ways] : m_scheme.connected)
        joined.push_back(tag);
    return joined;
}

// Lists the alternatives in the scheme's order, finished or not; choosing between them is left to
// the controller's `chosen_ways`.
std::vector<std::vector<std::string>> sample_station_record::routes(std::string_view tag) const
{
    for (const auto& [joined, ways] : m_scheme.connected)
        if (joined == tag)
            return ways;
    return {};
}

amount sample_station_record::coins_productivity() const
{
    const amount own = is_in_route() ? m_owner.current_vehicle_coins_productivity() : 0;
    return std::min(static_cast<amount>(others_per_hour(true)) + own, max_coins_productivity());
}

amount sample_station_record::max_coins_productivity() const
{
    const game_object* station = object();
    return station ? per_hour(station->info().facet<buff_receiver_info>().get_productivity_limit("coins")) : 0;
}

// The default covers `unknown_error`, which the checks give for an unknown tag and for the central
// station.
std::string refusal_reason(check result, const railway_scheme& scheme)
{
    switch (result) {
    case check::already_in_route: return "already in it";
    case check::station_not_build_enough: return "not built far enough";
    case check::station_too_far: return "too far";
    case check::station_not_conected: return "not connected";
    case check::ways_to_station_not_completed: return "its ways are not finished";
    case check::route_is_full: return fmt::format("a route has at most {} stops", scheme.max_length);
    default: return "no station of the route";
    }
}

/// The train takes its new route: each stop one that the route editor would add to it, in their order. The route window
/// sends it, with the button active while the route has changed or the train works; the stops are checked by the
/// editor's own `first_refused`.
vorn_cmd_local_status regional_route(const command_params& params, local_state& state, delegate_obj_info&)
{
    // Each `fail` below has to end the command, as the lines after it use the pointers just
    // tested.
    game_object* train = state.get_game_object_by_id(params.integer("item_id"));
    auto* route = train ? train->facet<regional_train_state>() : nullptr;
    if (!route)
        fail("object {} runs no route", params.text("item_id"));
    const railway_scheme* scheme = scheme_of_room(state.get_game().room_id);
    if (!scheme)
        fail("room {} has no railway", state.get_game().room_id);
    const std::int64_t place = params.integer("place");
    if (place < 0)
        fail("wrong place: {}", place);
    // The route window sends the train's own place (`sample_route_controller::vehicle_place`).
    if (place != route->place)
        fail("train {} stands at place {}, not {}", train->id(), route->place, place);

    std::vector<std::string> stops;
    const std::string text = params.text("route");
    // "a,b" is cut into a and b: the first comma is at 1, so the next stop begins at 2. After the
    // last stop no comma is found, and the minimum turns that into the end of the text. An empty
    // text gives no stops, which passes the checks and leaves the train with an empty route; a
    // comma at the very end adds no stop.
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find(',', begin), text.size());
        stops.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    // The editor's own checks, station by station.
    sample_route_controller editor(*scheme, train, nullptr);
    if (const auto refused = editor.first_refused(stops))
        fail("{} cannot join the route: {}", refused->first, refusal_reason(refused->second, *scheme));
    // Written only once all stops have passed, so a refused command leaves the train with its old
    // route.
    route->route = std::move(stops);
    return field_changed(state, *train);
}

} // namespace

window show_regional_route_dlg(const game_object& object, bool is_statictic_dlg)
{
    const railway_scheme* scheme = scheme_of_room(game().room_id);
    // An empty scheme is turned away as well, because the controller takes its central station
    // from the front of the list.
    if (!scheme || scheme->stations.empty()) {
        errlog("[regional_route] room {} has no railway", game().room_id);
        return {};
    }
    // With the flag unset, an object that is not a train still opens the window in statistics
    // mode, but with neither a train nor an invoker station. With the flag set, the object serves
    // as the invoker.
    const bool is_train = object.facet<regional_train_state>() != nullptr;
    auto controller = std::make_shared<sample_route_controller>(
        *scheme, is_statictic_dlg || !is_train ? nullptr : &object, is_statictic_dlg ? &object : nullptr);
    return show_dialog(regional_route_dlg_name,
        regional_route_dlg_params{std::move(controller), object.id(), is_statictic_dlg || !is_train});
}

void register_regional_routes(engine& host)
{
    host.cmd_processor().add_native_command(
        "regional_route", "item_id=ID:room_object place=N route=TEXT", regional_route);
    auto& scene = host.scene_view();
    // The action carries the train's place in `subobject` and the stops in `string_vector_params`.
    // The command splits the joined text at commas again, so a station tag must not contain one.
    scene.add_action(action_regional_route, [](game_object& train, const vorn_action_params& params) {
        vorn_command command = vorn_command::native("regional_route");
        command.add_param("place", params.subobject).add_param("route", join(params.string_vector_params, ","));
        framework().scene_view().send_action_command(train, action_regional_route, std::move(command));
    });
    // Only opens the window; nothing is sent to the command processor.
    scene.add_action(action_show_transport_regional_statistic,
        [](game_object& station, const vorn_action_params&) { show_regional_route_dlg(station, true); });
}

} // namespace city
