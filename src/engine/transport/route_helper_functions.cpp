/*
 * Turns the transport part of an object info and a train's saved route into data, and answers
 * questions about vehicles from them. Station tags join the two sides: a train keeps the tags of
 * its stops, and it passes a station whose own tag is among them. The hourly rates share one
 * lookup that yields figures for trains alone, so a missing object or one of another kind ends as
 * a rate of 0.
 */
#include "engine/transport/route_helper_functions.h"

#include "engine/collections/buff_receivers.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/state_node.h"
#include "support/text.h"

namespace city {

transport_info::transport_info(json_view source)
    : transport_type(source["transport_type"].text()), station_tag(source["station_tag"].text()),
      train_animation_route(source["train_animation_route"].texts())
{
    if (const json_view zone = source["beltway_bound_id"]; zone.as_integer())
        beltway_bound_id = zone.small();
}

namespace {

constexpr double seconds_per_hour = 3600;

/// The vehicle's figures, for one that runs a route.
const buff_receiver_info* vehicle_figures(object_id vehicle)
{
    const game_object* object = find_object(vehicle);
    return object && object->facet<regional_train_state>() ? &object->info().facet<buff_receiver_info>() : nullptr;
}

} // namespace

void regional_train_state::parse(game_object&, const state_node& node)
{
    // A facet that is parsed again would otherwise keep its old stops in front of the new ones.
    route.clear();
    const std::string stops = node.get_attribute("route");
    for (std::size_t begin = 0; begin < stops.size();) {
        // For "a,,b" the ends fall at 1, 2 and 4: the empty piece is skipped, and after "b" begin
        // becomes 5, past the size, which ends the loop.
        const std::size_t end = std::min(stops.find(',', begin), stops.size());
        if (end > begin)
            route.push_back(stops.substr(begin, end - begin));
        begin = end + 1;
    }
    place = node.get_integer("place");
}

void regional_train_state::store(const game_object&, state_node& node) const
{
    // A tag must hold no comma, since parse splits the route on it.
    node.set_attribute("route", join(route, ",")).set_attribute("place", place);
}

std::vector<object_id> route_helper_functions::collect_vehicles_that_pass_in_station(
    std::string_view transport_type, const object_info& station)
{
    const std::string& tag = station.facet<transport_info>().station_tag;
    std::vector<object_id> vehicles;
    const auto is_of_transport = [&](const object_info& info) {
        return info.facet<transport_info>().transport_type == transport_type;
    };
    for (const game_object* object : field().get_objects_of_types(is_of_transport)) {
        const auto* train = object->facet<regional_train_state>();
        // Stations carry a transport type too, so the filter can let them through; without a
        // train's state they drop out here.
        if (train && std::ranges::find(train->route, tag) != train->route.end())
            vehicles.push_back(object->id());
    }
    return vehicles;
}

double route_helper_functions::calculate_res_type_per_hour_for_vehicle(
    const object_info_provider&, object_id vehicle, std::string_view resource)
{
    const buff_receiver_info* figures = vehicle_figures(vehicle);
    // The figures are per second: 0.5 a second gives 1800 an hour.
    return figures ? figures->get_resource_productivity(resource) * seconds_per_hour : 0;
}

double route_helper_functions::calculate_resource_per_hour_for_vehicle(
    const object_info_provider& factory, object_id vehicle)
{
    return calculate_res_type_per_hour_for_vehicle(factory, vehicle, "resource");
}

double route_helper_functions::calculate_coins_per_hour_for_vehicle(const object_info_provider&, object_id vehicle)
{
    const buff_receiver_info* figures = vehicle_figures(vehicle);
    return figures ? figures->get_coins_productivity() * seconds_per_hour : 0;
}

std::optional<int> route_helper_functions::get_beltway_info_bound_id(const object_info& info)
{
    return info.facet<transport_info>().beltway_bound_id;
}

} // namespace city
