#pragma once

#include "support/json.h"

namespace city::craft {

struct order_item {
    explicit order_item(json_view source);

    object_type_id item_id = 0;
    amount quantity = 0;
};

/// An order's slots or its rewards. They are compared and saved just as the server wrote them.
class order_items {
public:
    order_items() = default;
    explicit order_items(json_view source) : m_items(source.records<order_item>()), m_source(source) {}

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    std::size_t size() const { return m_items.size(); }
    json_view source() const { return m_source.view(); }

    bool operator==(const order_items& other) const { return m_source == other.m_source; }

private:
    std::vector<order_item> m_items;
    json_value m_source;
};

namespace order_state {
constexpr std::string_view active = "active";
constexpr std::string_view canceled = "canceled";   ///< Deleted by the player; the cell waits out a cooldown.
constexpr std::string_view completed = "completed"; ///< The cell waits for its next order.
} // namespace order_state

/// The order in one cell of the board. It is a plain value: a changed copy has to be stored back.
struct board_order {
    /// From one element of the node "craft_orders_board". A cooldown in it starts now.
    explicit board_order(json_view raw_order);
    /// Nothing read yet.
    board_order() = default;

    bool is_active() const { return state == order_state::active; }
    bool is_canceled() const { return state == order_state::canceled; }
    bool is_completed() const { return state == order_state::completed; }

    /// Starts a cooldown of that length, from `start` (server time, in milliseconds).
    void set_cooldown_time(millis time, millis start);
    void reset_cooldown() { start_cooldown_time = cooldown_time = 0; }
    /// The server time at which the cooldown ends; 0 without one.
    millis get_timestamp() const { return cooldown_time == 0 ? 0 : start_cooldown_time + cooldown_time; }
    /// What is left of the cooldown: below 0 once it has passed, and 0 without one.
    millis get_cooldown_time() const;

    std::optional<std::int64_t> v; ///< The version; each new order of a cell has a higher one.
    bool stub = false;             ///< A placeholder for an order that the server has yet to send.
    bool empty = false;            ///< The order is gone, and so is its cooldown.
    std::string state;
    order_items slots;
    order_items rewards;
    std::string type;
    std::optional<std::int64_t> name; ///< A position in the configured order names.
    millis start_cooldown_time = 0;
    millis cooldown_time = 0; ///< The whole length, as last set.
    bool tutorial = false;    ///< It cannot be deleted.
    std::optional<std::int64_t> mark;

    // The rewards as the player is shown them.
    std::optional<amount> exp;
    std::optional<amount> coins;
    std::optional<amount> competition_points;

    bool operator==(const board_order&) const = default;
};

/// By 0-based cell.
using board_orders = std::map<int, board_order, std::less<>>;

/// What stands in an open cell until its first order comes.
board_order create_stub_order();

} // namespace city::craft
