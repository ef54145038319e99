#pragma once

#include "engine/military/military_order.h"
#include "engine/model/kept_record.h"
#include "engine/module.h"
#include "support/containers.h"

namespace city {

class engine;

constexpr event_name military_board_updated{"military_board_provider_id", "military_board_complete_update_event_id"};

/// The headquarters board of orders: the country's node "military_orders". The server always sends all its orders.
/// Each position's order is a record of its own: a refused command puts back its position's order as it was, unless
/// an answer has brought that order anew since.
class vorn_military_board {
public:
    int count() const { return static_cast<int>(m_orders.size()); }
    /// Null outside the board. Any answer may replace the orders, so whatever outlasts a call holds the index.
    const military_order* board_order(std::int64_t index) const { return m_orders.find(index); }
    /// The order to change; null outside the board.
    military_order* write_board_order(
        std::int64_t index, code_place where = {});
    /// The later orders move up a position.
    void delete_board_order(std::int64_t index);
    /// In their positions' order.
    std::vector<military_order> orders() const;

    bool check_need_update_orders_by_empty_orders() const;
    /// A cooldown has run out since the server last sent the orders.
    bool check_need_update_orders_by_cooldown_timer() const;
    /// Cooldowns that were already over in the server's last answer count again.
    void need_update_cooldown_flag() { m_checked_at.reset(); }

    /// Fires `military_board_updated`.
    void on_update_board() const;

    void parse(const state_node& node);
    void store(state_node& node) const;
    /// The node of a board with these orders.
    static void store(state_node& node, millis cooldown_time, amount skip_cooldown_price,
        const std::vector<military_order>& orders);

    millis cooldown_time = 0;
    amount skip_cooldown_price = 0;

private:
    kept_map<std::int64_t, military_order> m_orders{"military orders", unless_brought_anew{}};
    std::optional<millis> m_checked_at;
};

/// Null while the game has none.
vorn_military_board* military_board();
/// Null without a board, or outside it.
const military_order* find_military_order(std::int64_t index);
/// How many orders the player's rank allows.
int get_orders_at_rank();

/// Draws the board on the headquarters building. The engine runs the one that is registered under `name`.
class military_field_view_controller : public hosted_module {
public:
    static constexpr std::string_view kind = "field view controller";
    static constexpr std::string_view name = "military_pentagon_field_view_controller";

    /// The orders have been parsed, or what they depend on has changed.
    virtual void parse_orders_done() = 0;

    const vorn_military_board* native_military_board = nullptr;
};

void register_military_board(engine& host);

} // namespace city
