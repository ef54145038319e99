#pragma once

#include "engine/scene/scriptable_game_object.h"

#include <string>
#include <string_view>

namespace city {

class engine;

/// What a room-resource factory keeps: the units of its contract's resource that the running trip took along.
struct room_resource_factory_state : object_facet<room_resource_factory_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    amount quantity_sent = 0; ///< 0 on the ground.
};

/// The parts of a contract that a room-resource factory reads: the resource that it gathers, and what its popup
/// shows ("gui_options": {"popup_options": {"accumulate_icon": ..., "production_icon": ...}}).
struct room_resource_contract_info {
    explicit room_resource_contract_info(json_view source);

    std::string consumable_resource;
    /// By name; a name that the contract lacks is "".
    name_map<std::string> popup_options;
};

/// A factory that gathers a room resource while it stands and sends all it holds on one contract: working for the
/// contract's stage length once a put has gone out, abandoned when that has passed, standby again after the pick. The
/// put, pick and force are the engine's own commands, processed by the object's class.
class city_room_resource_factory_base : public vorn_building_base {
public:
    /// 0 for an object of another kind.
    static amount quantity_sent(const game_object& object);
    static void set_quantity_sent(game_object& object, amount quantity);
    /// The trip ends that long from the processing time of the command.
    static void set_process_end(game_object& object, millis length) { object.process_end = length; }
};

constexpr std::string_view room_resource_factory_kind = "city_room_resource_factory_base";

void register_room_resource_factory(engine& host);

} // namespace city
