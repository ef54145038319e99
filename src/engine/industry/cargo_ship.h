#pragma once

#include "engine/model/game_object.h"
#include "engine/notifications.h"
#include "engine/scene/scriptable_game_object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;

/// The kind of a cargo ship of the industrial complex.
constexpr std::string_view cargo_ship_kind = "vorn_cargo_ship_base";
/// Fired with the ship's id whenever a ship's order has changed, in particular when a new one has come.
constexpr event_name shipping_resources_event_complete{
    "industrial_complex_provider_id", "shipping_resources_event_complete"};

/// One container of a ship's order.
struct shipping_slot {
    int index = 0; ///< 0-based; the `slot` of the wire.
    object_type_id resource_id = 0;
    amount quantity = 0;
    int ok = 0; ///< 1 once loaded.

    bool operator==(const shipping_slot&) const = default;
};

/// The order that a cargo ship carries.
struct cargo_ship_state : object_facet<cargo_ship_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    const std::vector<shipping_slot>& get_slots() const { return slots; }
    /// "exp" and "industrial_complex_license"; a missing one counts as none.
    const item_amounts& get_order_rewards() const { return rewards; }
    void reset_order();
    int loaded_count() const;
    /// Every container of the order is loaded: only then is the ship sent.
    bool is_fully_loaded() const;
    /// The ship stands by with an order that has come and is not activated yet: the ship window activates it, and the
    /// activation asks the same.
    bool awaits_activation(const game_object& ship) const;

    bool has_order = false;
    std::int64_t order_time = 0;           ///< In seconds: how long the loading may take.
    std::int64_t order_activated_time = 0; ///< In server seconds; 0 while not activated.
    bool order_complete = false;
    std::vector<shipping_slot> slots;
    item_amounts rewards;
};

/// Ends the loading, the voyage and the wait for the next ship as their times run out: each leaves the ship in
/// standby, the loading period without its order.
class vorn_cargo_ship_base : public vorn_building_base {
public:
    /// Its window while it loads; its bubble while it is away or waits for the next ship.
    vorn_action get_default_action(vorn_action_params* params) override;
    bool can_clean(vorn_object_state) override { return false; }
    bool is_single_click_action(vorn_action action) override { return action == action_show_custom_dialog; }
    bool local_proc_do_tick(local_state& state, delegate_obj_info& services) override;
};

/// The engine's "shipping_resources" configuration: kind to the ships of that kind and the producers of each resource.
struct shipping_resource_info {
    explicit shipping_resource_info(json_view source);

    /// Object type names of the ships.
    const std::vector<std::string>& get_ships() const { return ships; }
    /// Quest tags of the buildings that produce the resource.
    std::vector<std::string> get_buildings_by_resource(std::string_view type_name) const;

    std::vector<std::string> ships;
    name_map<std::vector<std::string>> buildings_by_resource;
};

struct shipping_resources_config {
    static constexpr std::string_view section = "shipping_resources";
    explicit shipping_resources_config(json_view source);

    const shipping_resource_info* get_shipping_resource_info(std::string_view kind) const;

    std::map<std::string, shipping_resource_info, std::less<>> kinds;
};

/// Null when the city has none.
const shipping_resources_config* get_shipping_resources_config();

/// The tarvbucks price of that many units of the resource.
amount get_cost_buy_real_ex(const object_info& resource, amount units);
/// The time left of a `process_end` as of now, in milliseconds; the engine's clock has no jitter to leave out.
millis get_time_remainig_msec_wo_jitter(millis process_end);
/// How long the next ship takes after a ship has been changed.
millis get_dirty_length(const object_info& ship);
/// Coins paid for each unit of the resource that a ship takes.
amount pick_cost(const object_info& resource);

/// What the feature gives the engine to call.
struct shipping_hooks {
    /// After each full state: every ship without an order asks for one.
    callback update_shipping_resources;
};

void register_cargo_ships(engine& host);

} // namespace city
