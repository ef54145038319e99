#pragma once

#include "support/json.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class state_node;
}

namespace city::new_year {

/// One slot of an order: a quantity of one toy, and its reward once full.
struct board_slot {
    std::string it;                ///< The toy's type name.
    amount iq = 0;                 ///< Required.
    amount qa = 0;                 ///< Applied so far.
    std::optional<item_amounts> r; ///< Granted when the slot becomes full.
    json_value other;              ///< Members that the game does not read, written back as they came.

    /// A slot that holds more than it asks is not full.
    bool is_full() const { return qa == iq; }
    amount missing() const { return std::max<amount>(iq - qa, 0); }
    bool operator==(const board_slot&) const = default;
};

struct board_pair {
    std::optional<std::vector<board_slot>> s;
    json_value other;

    /// A pair without slots counts as full.
    bool is_full() const;
    bool operator==(const board_pair&) const = default;
};

/// The rewards of one step of an order's ladder: entries of one item type to a quantity each.
using reward_step = std::vector<item_amounts>;

/// An order of the board. A place that holds no order is a record with nothing in it, written as `{}`.
struct room_board_order {
    std::optional<std::int64_t> oi; ///< Later orders have higher ids.
    std::optional<double> t;        ///< The full time limit, in seconds.
    std::optional<double> ope;      ///< Seconds left from when the state was made; only the running order has it.
    std::optional<std::vector<board_pair>> p;
    std::optional<std::vector<reward_step>> r;  ///< Step k is granted for k full pairs.
    std::optional<std::vector<std::int64_t>> v; ///< The next order's revealed slots, two positions a pair from 0.
    json_value other;

    /// Null for a position out of range; positions count from 1.
    const board_pair* pair(std::int64_t number) const;
    board_pair* pair(std::int64_t number);
    const board_slot* slot(std::int64_t pair_number, std::int64_t slot_number) const;
    board_slot* slot(std::int64_t pair_number, std::int64_t slot_number);
    const reward_step* reward(std::int64_t step) const;
    bool operator==(const room_board_order&) const = default;
};

using room_board_orders = std::vector<room_board_order>;

/// The board's orders from the state: nothing without the node `room_board_orders` or its child of the board's name,
/// an empty list when the child's text is not a JSON array.
std::optional<room_board_orders> parse_room_board_orders(const state_node& state, std::string_view board_name);
room_board_orders read_room_board_orders(json_view array);
json_value write_room_board_orders(const room_board_orders& orders);

/// The premium price of filling every open slot of the order now: each slot's missing toys at the board's price,
/// rounded up slot by slot. A toy that the board does not price costs nothing.
amount completion_price(const room_board_order& order, std::string_view board_name);

} // namespace city::new_year
