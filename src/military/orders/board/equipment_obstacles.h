#pragma once

#include "engine/military/military_order.h"
#include "engine/military/military_order_dialogs.h"

#include <optional>

namespace city {
struct object_info;
struct vorn_quest;
} // namespace city

namespace city::military {

/// What keeps the player from producing a kind of equipment. A member is null when nothing of its kind does.
struct equipment_obstacles {
    explicit equipment_obstacles(object_type_id item_id);

    const object_info* item = nullptr;
    const object_info* factory = nullptr; ///< The production line.
    const object_info* contract = nullptr;

    const vorn_quest* rank = nullptr;
    /// What the production line waits for.
    const object_info* line_building = nullptr;
    /// What the contract waits for, and the stage of that which stands on the field.
    const object_info* required_stage = nullptr;
    const object_info* field_building = nullptr;
};

/// Some requirement of the type is not met; false for null.
bool need_prototype(const object_info* info);
/// The prototype that yields what the type lacks; 0 for none.
object_type_id get_prototype_type_id(const object_info* info);

/// The first short item that something stands in the way of, or else the last short one.
std::optional<equipment_obstacles> find_missing_item(const military_order& order);
bool is_need_base_for_order(const military_order& order);
/// What must be reached or built before the missing item; nothing when it can simply be bought.
std::optional<need_build_factory_params> find_obstacle(const military_order& order, const equipment_obstacles& missing);

} // namespace city::military
