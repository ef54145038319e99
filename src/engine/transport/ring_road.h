#pragma once

#include "engine/model/game_object.h"
#include "engine/scene/scriptable_game_object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;

/// The main city's ring road zones count from 1; the engine's own zone ids are one less.
constexpr int beltway_zone_count = 10;

enum city_beltway_state { beltway_not_build, beltway_not_active, beltway_active };

/// A ring road hub on the field: the coins that its tolls have gathered, whether its road is built, and the hub that
/// its route leads to.
struct beltway_hub_state : object_facet<beltway_hub_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    amount coins_left = 0;
    bool active = false;
    std::string road_to; ///< The station tag of the hub at the route's other end.
};

/// A hub gives up to the coins that a pick asks for, and has its road built by "beltway_build_road".
class vorn_city_beltway_base : public vorn_building_base {
public:
    bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services) override;
};

/// What the ring road knows of a hub and its zone.
namespace route_helper_functions {

/// The hub's zone, from 1; none for an object that is no hub of a zone.
std::optional<int> get_beltway_bound_id(const game_object& hub);
/// Its zone is open to the player.
bool is_hub_location_opened(const game_object& hub);
/// The zone's side, in cells; 0 while it is locked.
int get_beltway_bound_size(const game_object& hub);
/// What the ring road's collection adds to every hub: its share of the tolls in per cent, and its room for coins.
double get_beltway_collections_profit_percents();
amount get_beltway_collections_profit_capacity();

} // namespace route_helper_functions

/// One hub as the ring road map shows it.
struct beltway_hub_record {
    city_beltway_state state = beltway_not_build;
    std::string beltway_tag;
    std::string name;
    int current_stage = 0;
    int max_stage = 0;
    double effect = 0;
    double zone_effect = 0;
    double collection_profit_percent = 0;
    amount collection_coins_limit = 0;
    amount coins_limit = 0;
    amount coins_left = 0;
    int bound_size = 0;
    double profit_coef = 0;
    double maximum_profit_coef = 0;

    bool operator==(const beltway_hub_record&) const = default;
};

/// The hubs by zone, from 1; a zone without a hub has no entry.
using beltway_hub_records = std::map<int, beltway_hub_record>;

/// The engine's side of the ring road map: the hubs of the main city and their roads, and the ways to them.
class beltway_map_controller {
public:
    explicit beltway_map_controller(std::optional<int> invoker_zone);

    /// The zone of the hub that the map was opened on.
    std::optional<int> invoker_zone;

    /// Nothing outside the main city.
    const beltway_hub_records* get_beltways() const { return m_records ? &*m_records : nullptr; }
    /// By the engine's zone id.
    std::optional<std::string> get_zone_name(int room_id, int zone_index) const;
    /// Each route is the station tags of its two hubs, joined by a comma.
    std::vector<std::string> get_routes() const;
    /// Of the hubs as last read, like `get_beltways`.
    std::optional<int> get_zone_by_station_tag(std::string_view tag) const;

    /// The camera to the zone's hub; the zone itself; the upgrade of the hub that the map was opened on.
    void goto_beltway(int zone) const;
    void goto_zone(int zone) const;
    void goto_upgrade() const;

    /// The hubs have changed since they were last read.
    bool need_update() const;
    void update_beltways_data();

private:
    std::optional<beltway_hub_records> m_records;
};

/// The ring road map's one parameter.
struct beltway_map_dlg_params {
    std::shared_ptr<beltway_map_controller> controller;
};

void register_ring_road(engine& host);

} // namespace city
