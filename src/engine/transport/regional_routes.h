#pragma once

#include "engine/model/game_object.h"
#include "engine/ui/window.h"
#include "support/json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The route controller's verdict on a station for a train's route.
enum class city_transport_regional_station_check {
    everything_is_ok,
    station_not_build_enough,
    station_not_conected,
    ways_to_station_not_completed,
    route_is_full,
    already_in_route,
    station_too_far,
    station_many_stops,
    unknown_error,
};

/// What a train is doing.
enum class transport_state { idle, work };

/// One station of a location's railway scheme as the route controller sees it now. Its figures follow the controller's
/// state, so a window reads them on every redraw.
class regional_station_record {
public:
    virtual ~regional_station_record() = default;

    std::string station_tag;
    std::string station_name;       ///< The type name of its first stage.
    std::string data_resource_name; ///< The type name of what it gathers.

    virtual bool station_complete_build() const = 0;
    /// Built up to the stage from which a train can serve it.
    virtual bool built_for_needed_stage() const = 0;
    virtual bool is_in_route() const = 0;
    /// Passengers per hour: now, with this train, without the station's limit, and the limit.
    virtual amount passangers_current_productivity() const = 0;
    virtual amount passangers_current_productivity_with_vehicle() const = 0;
    virtual amount passangers_current_productivity_no_limit() const = 0;
    virtual amount passangers_max_productivity() const = 0;
    virtual amount passengers_current_collected() const = 0;
    virtual amount passengers_current_limit() const = 0;
    virtual std::vector<std::string> connected_stations() const = 0;
    /// The alternative ways to a joined station, each a list of way names.
    virtual std::vector<std::vector<std::string>> routes(std::string_view tag) const = 0;
};

/// A way from the route to a station, as `can_add_to_route` takes it; only the controller reads it.
struct regional_route_value {
    std::string from;
    std::string to;
    std::vector<std::string> ways;
};

/// The engine's rules of a location's railway: the stations, the ways between them, and the route of one train being
/// edited. A window reads it and asks it to change the route; the controller calls `update_dialog_callback` when the
/// route or the stations have changed.
class route_controller {
public:
    virtual ~route_controller() = default;

    callback update_dialog_callback;

    /// The central station first.
    virtual const std::vector<std::shared_ptr<regional_station_record>>& get_stations_list() const = 0;
    virtual regional_route_value get_route_for_staion(std::string_view tag) const = 0;
    virtual city_transport_regional_station_check can_add_to_route(
        std::string_view tag, const regional_route_value& route) const = 0;
    virtual void add_station_to_route(std::string_view tag, const regional_route_value& route) = 0;
    virtual void delete_station_from_route(std::string_view tag) = 0;
    /// The first station of the way that is not built far enough.
    virtual std::string first_not_completed_station(const regional_route_value& route) const = 0;
    virtual std::string get_needed_complete_way(const regional_route_value& route) const = 0;
    virtual bool is_station_built(std::string_view tag) const = 0;
    /// Its stops in the route, "1", "2" ...
    virtual std::vector<std::string> get_station_numbers(std::string_view tag) const = 0;
    virtual std::vector<std::string> get_current_route() const = 0;
    virtual bool is_route_changed() const = 0;
    virtual bool is_base_route_empty() const = 0;
    virtual int get_route_length() const = 0;
    virtual int get_route_max_length() const = 0;
    virtual object_id vehicle_id() const = 0;
    virtual std::int64_t vehicle_place() const = 0;
    virtual std::string vehicle_name() const = 0;
    virtual std::string vehicle_image() const = 0;
    virtual transport_state get_vehicle_status() const = 0;
    /// For one stop.
    virtual amount current_vehicle_coins_productivity() const = 0;
    virtual amount current_vehicle_passengers_productivity() const = 0;
    virtual void on_change_route_unavailable() = 0;
    virtual const regional_station_record* get_invoker_station() const = 0;
    virtual std::string get_transport_type() const = 0;
    virtual bool stations_conected_by_ways(std::string_view first, std::string_view second) const = 0;
    virtual bool is_way_complete(std::string_view way) const = 0;
    /// None where the controller does not say.
    virtual std::optional<bool> is_way_in_route(std::string_view way) const = 0;
    virtual bool is_bridge_built(std::string_view bridge) const = 0;
    virtual void goto_upgrade_station_dlg() = 0;

    // The totals of every station, and the central station's upgrade.
    amount all_stations_passengers_productivity = 0;
    amount all_stations_max_passengers_productivity = 0;
    amount all_stations_passengers_productivity_no_limit = 0;
    amount all_stations_coins_productivity = 0;
    amount all_stations_max_coins_productivity = 0;
    bool need_upgrade_central_station = false;
    std::string object_description;
};

constexpr std::string_view regional_route_dlg_name = "regional_route_dlg";

/// What the engine hands the regional route window.
struct regional_route_dlg_params {
    std::shared_ptr<route_controller> controller;
    object_id object = 0; ///< The train, or the station in statistics mode.
    bool is_statictic_dlg = false;
};

/// The route window for a train, or in statistics mode for a station; none for an object of neither kind, or where the
/// location has no railway.
window show_regional_route_dlg(const game_object& object, bool is_statictic_dlg);

class engine;
void register_regional_routes(engine& host);

} // namespace city
