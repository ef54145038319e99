#pragma once

#include "craft/factories/missing_materials.h"
#include "craft/order_board/craft_board_order.h"

#include <algorithm>
#include <vector>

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
/// Its cell has had its order, now deleted or not yet free: the waiting plate shows it with the force button.
bool is_order_waiting_out_cooldown(const board_order& order);
/// The products plate offers the delete button for it: one that could be completed, and not the tutorial's.
bool can_order_be_deleted(const board_order& order);
/// The waiting plate's force button would end a cooldown that runs.
bool can_order_cooldown_be_skipped(const board_order& order);
bool is_stimulating_order(const board_order& order);

/// What the order asks of one material, summed over the slots that name it.
struct material_need {
    object_type_id item_id = 0;
    amount quantity = 0;
    amount stored = 0; ///< The storage's count when it was asked.

    amount lacking() const { return quantity - stored; }
    /// What a completion takes from the storage.
    amount taken() const { return std::min(quantity, stored); }
};

/// In the order of each material's first slot. Slots that repeat a material share its stock.
std::vector<material_need> get_material_needs(const board_order& order);

/// What the storage lacks of each material, in the order of `get_material_needs`.
missing_materials get_missing_materials(const board_order& order);
/// In tarvbucks.
amount calculate_order_price(const board_order& order);

} // namespace city::craft
