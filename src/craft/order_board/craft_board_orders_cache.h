#pragma once

#include "craft/order_board/craft_board_orders_parser.h"

#include <optional>

namespace city::craft {

/// Holds the board's orders, and settles cell by cell whether an answer of the server or the player's own action is
/// further ahead. It takes nothing in until it has had a whole board.
class craft_board_orders_cache {
public:
    void update_orders_data(board_update data, bool force_full);

    const board_orders& get_orders() const { return m_orders; }
    std::optional<board_order> get_order(int cell) const;
    void set_order(int cell, board_order order);
    void remove_order(int cell);

private:
    board_orders m_orders;
    bool m_has_board = false;
};

} // namespace city::craft
