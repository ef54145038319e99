#pragma once

#include "support/types.h"

#include <functional>
#include <optional>
#include <string>

namespace city {
class state_node;
struct object_info;
} // namespace city

/// What the craft hub needs of the two managers that it owns.
namespace city::craft {

struct board_order;

/// The hooks that the hub hands on to both.
class craft_sub_manager {
public:
    virtual ~craft_sub_manager() = default;

    virtual void parse_game_state(const state_node& state) = 0;
    virtual void parse_server_response(const state_node& state) = 0;
    virtual void on_timer(millis tick) = 0;
    virtual void reset_data() = 0;
    /// A craft object has been created or deleted.
    virtual void factories_existing_state_checker() = 0;
};

/// A material of an order that cannot be produced yet, and the factory that it takes.
struct required_factory_info {
    object_type_id material_id = 0;
    const object_info* factory_info = nullptr;
};

class board_orders_facade : public craft_sub_manager {
public:
    using factory_lookup = std::function<const object_info*(object_type_id material_type_id)>;

    virtual std::optional<std::string> get_orders_json() const = 0;
    virtual void on_update_board_on_field() = 0;

    virtual bool is_initialized() const = 0;
    virtual bool is_available_on_location() const = 0;
    virtual bool orders_board_is_available_by_level() const = 0;
    /// False when the 0-based cell holds no order.
    virtual bool is_tutorial_order(int index) const = 0;

    virtual bool check_produce_material_requires(object_type_id material_type_id) const = 0;
    virtual bool check_produce_material_requires_for_order(const board_order& order) const = 0;
    virtual std::optional<required_factory_info> get_required_info_for_order(
        const board_order& order, const factory_lookup& get_factory_callback) const = 0;
};

class airplane_orders_facade : public craft_sub_manager {
public:
    virtual std::optional<std::string> get_airplane_orders_json() const = 0;
    virtual void update_airplanes_statuses() = 0;
};

} // namespace city::craft
