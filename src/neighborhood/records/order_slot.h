#pragma once

#include "support/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The slots of the order houses in the clan's room, which a member fills by taking an order.
namespace city::neighborhood {

enum class slot_ready_state : int { wait = 0, ready = 1 };

/// A picture of a goal: `t` is its kind ("standart": `n` is a texture; "item": `n` is an object type whose shop image
/// is shown). An entry that lacks either is skipped when pictures are built.
struct goal_image {
    std::optional<std::string> t;
    std::optional<std::string> n;

    bool operator==(const goal_image&) const = default;
};

/// A goal of an order, as a slot holds it.
struct order_goal {
    std::string type;
    std::string action;
    std::string klass;
    amount count = 0;
    std::string description;
    std::string mechanic;
    std::optional<std::vector<goal_image>> images;
    std::string room; ///< The rooms where it counts, as sent; empty for anywhere.

    bool operator==(const order_goal&) const = default;
};

/// A single-entry map of a reward: object type id, as text, to quantity.
using order_reward = name_map<amount>;

/// One slot of an order house.
struct order_slot {
    std::int64_t data_index = 0;   ///< The slot's number within its house.
    std::int64_t data_version = 0; ///< The version of the order in the slot.
    std::int64_t expire_time = 0;  ///< Absolute server seconds at which the holder's time ends; 0 for none.
    std::int64_t updated_at = 0;
    slot_ready_state ready = slot_ready_state::wait;
    std::string type;                   ///< "" for the administration house, "port" for the port house.
    std::vector<amount> counters;       ///< Progress per goal.
    std::optional<std::string> user_id; ///< The member holding it; absent while it is free.
    std::optional<std::vector<order_goal>> goals;
    std::optional<std::vector<order_reward>> rewards;
    std::int64_t item_id = -1;
    std::int64_t yml_id = -1;
    std::int64_t complete_room = -1;
    std::int64_t material_id = -1;
    std::int64_t order_index = -1;
    std::optional<std::int64_t> duration; ///< Seconds.

    bool operator==(const order_slot&) const = default;
};

} // namespace city::neighborhood
