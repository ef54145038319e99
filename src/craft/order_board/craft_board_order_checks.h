#pragma once

#include "craft/factories/missing_materials.h"
#include "craft/order_board/craft_board_order.h"

/// What an order can do now, and what it would cost.
namespace city::craft {

/// Whatever the storage holds: what is missing can be bought.
bool is_order_can_be_completed(const board_order& order);
bool all_slots_can_be_completed(const board_order& order);
/// It can be completed now, from the storage alone.
bool check_order_fully_completed(const board_order& order);
/// The cell waits for a new order from the server.
bool is_order_in_progress_state(const board_order& order);
/// The cell waits for a cooldown.
bool is_order_in_waiting_state(const board_order& order);
bool is_stimulating_order(const board_order& order);

/// Each slot is weighed on its own against the whole stock of its material.
missing_materials get_missing_materials(const board_order& order);
/// In tarvbucks.
amount calculate_order_price(const board_order& order);

} // namespace city::craft
