#pragma once

#include "engine/platform/transport_object_type.h"
#include "engine/scene/action.h"
#include "engine/scene/page.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/window.h"
#include "support/json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;

/// The object info facet of resources and vehicles that transit deals in: coins per unit sold and carried, and a
/// vehicle's own figures.
struct transit_info {
    explicit transit_info(json_view source);

    amount pick_cost = 0; ///< Coins a unit sells for; a vehicle's or a contract's own reward.
    amount send_cost = 0; ///< Coins a unit costs to carry; a vehicle's or a contract's own fee.
    /// A vehicle's kind, its capacity, its contract (a plane's) and the quest tag of the station or airport it serves.
    std::optional<transport_object_type> vehicle_kind;
    amount capacity = 0;
    std::string contract;
    std::string station_tag;
    /// A resource of the main city: the resource of the mining location that becomes it there.
    std::string parent_resource;
    /// What a station, a port, a contract or a warehouse deals in, and a warehouse's kind ("mining" or "central").
    std::vector<std::string> resources;
    std::string warehouse_type;
};

/// The vehicle as the transit window gets it.
struct transit_vehicle {
    amount capacity = 0;
    city::object_id object_id = 0;
    object_type_id contract_id = 0; ///< A cargo plane's contract.
};

/// The engine's controller of a station or airport that sends a vehicle.
class transit_controller {
public:
    virtual ~transit_controller() = default;

    virtual transport_object_type get_transport_object_type() const = 0;
    /// The station's or airport's field object.
    virtual object_id object() const = 0;
    /// For a vehicle's object id or a contract's type id.
    virtual amount get_send_cost(std::int64_t id) const = 0;
    virtual amount get_pick_cost(std::int64_t id) const = 0;
    virtual std::int64_t get_vehicle_place(object_id vehicle) const = 0;
    /// Counts a quest event under each quest tag of the vehicle: a send's rules count through it.
    virtual void update_quest_event(object_id vehicle, std::string_view event, amount count) = 0;
    /// Sends the cargo plane on its contract with the resources, "type_id:quantity,...".
    virtual void send_contract(object_type_id contract, std::string_view resources) = 0;
    /// Refreshes the controller's own window.
    virtual void update_context() = 0;
    virtual void run_action(game_object& object, vorn_action action) = 0;
};

constexpr std::string_view city_transit_dlg_name = "city_transit_dlg";
constexpr std::string_view city_transit_warehouse_info_dlg_name = "city_transit_warehouse_info_dlg";

struct city_transit_dlg_params {
    std::shared_ptr<transit_controller> controller;
    transit_vehicle vehicle;
};

/// What the warehouse information is opened for.
struct city_transit_warehouse_info_params {
    std::string warehouse_type; ///< "central" or "mining".
    std::optional<bool> warehouse_empty;
    std::string open_from; ///< "warehouse_page" or "vechicle_dlg".
    std::shared_ptr<transit_controller> controller;
};

/// The resources that an object type deals in, and the stock.
namespace resources_manager_api {
/// Of a station's, a port's or a contract's type id.
std::vector<std::string> get_resources_vector(object_type_id type_id);
/// The resources of the mining location that become these in the main city; "" for one that comes from nowhere.
std::vector<std::string> get_parent_resources(const std::vector<std::string>& resources);
amount get_value(std::string_view type_name);
/// What the transit window lists to load on a vehicle of that kind, and all that its commands load: a port's own
/// resources, the mining location's resources that become a station's, a plane's contract's resources.
std::vector<std::string> get_load_resources(
    transport_object_type kind, const object_info* station, object_type_id contract_id);
} // namespace resources_manager_api

/// A vehicle of the transit, which opens its window when touched.
class vorn_transit_vehicle_base : public vorn_building_base {
public:
    bool process_touch_not_selected(vorn_action action) override;
};

/// The barge's or transit train's trip from its station with the load, "type_id:quantity,...": what the transit window
/// sends, and asks the rules of before it does.
vorn_command vorn_send_resources_command(
    object_id station, object_id vehicle, std::int64_t place, std::string_view resources);

/// The transit window for a vehicle; none for an object that is no transit vehicle or whose station is not on the
/// field.
window show_transit_dlg(const game_object& vehicle);

/// The engine's controller of a warehouse page: its resources and its kind.
class warehouse_controller {
public:
    virtual ~warehouse_controller() = default;
    virtual void init() = 0;
    virtual std::vector<std::string> get_resources() const = 0;
    virtual std::string warehouse_type() const = 0;
};

/// A page of a transit warehouse's building window, over the engine's warehouse controller.
class transit_warehouse_page : public page {
protected:
    warehouse_controller& controller() const { return *m_controller; }

private:
    virtual void init_warehouse_page() = 0;
    void on_init_page() final;

    std::unique_ptr<warehouse_controller> m_controller;
};

/// The transport configuration of the mining trains: the quest tags of each location's stations and warehouse, and
/// of the plots they stand on. A location that it lacks has none.
class transport_config {
public:
    std::string get_regional_statition_place_name(int room_id) const { return tag(room_id, "regional_station_place"); }
    std::string get_regional_station_name(int room_id) const { return tag(room_id, "regional_station"); }
    std::string get_global_statition_place_name(int room_id) const { return tag(room_id, "global_station_place"); }
    std::string get_global_statition_name(int room_id) const { return tag(room_id, "global_station"); }
    std::string get_warehouse_place_type_name(int room_id) const { return tag(room_id, "warehouse_place"); }
    std::string get_transit_station_name(int room_id) const { return tag(room_id, "transit_station"); }

private:
    static std::string tag(int room_id, std::string_view name);
};
transport_config get_transport_config();

void register_transit(engine& host);

} // namespace city
