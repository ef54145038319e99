#pragma once

#include "craft/order_board/craft_board_orders_parser.h"
#include "engine/model/kept_record.h"

namespace city::craft {

/// Holds the board's orders, and settles cell by cell whether an answer of the server or the player's own action is
/// further ahead. It takes nothing in until it has had a whole board. Each cell's order is a record of its own: a
/// refused command puts back its cell's order as it was, unless an answer has brought that order anew since.
class craft_board_orders_cache {
public:
    /// `follows` hears of a cell's order that a take-back, a run again or a change from outside wrote.
    explicit craft_board_orders_cache(record_follows follows = {});

    void update_orders_data(board_update data, bool force_full);

    const board_orders& get_orders() const { return m_orders.all(); }
    std::optional<board_order> get_order(int cell) const;
    void set_order(int cell, board_order order);
    void remove_order(int cell);

private:
    kept_map<int, board_order> m_orders;
    bool m_has_board = false;
};

} // namespace city::craft
