#pragma once

#include "events/new_year_2019/board/room_board_order.h"

#include <cstdint>
#include <optional>

namespace city::new_year {

/// The board's orders as the last state and the local changes left them. It hands out copies only.
class ny_2019_cache {
public:
    /// Replaces with force; otherwise merges, so that an answer older than a local change does not undo it.
    void update_room_board_orders(std::optional<room_board_orders> data, bool force);
    /// Moves the next order up, in `data` when given, else in the cache, which then remembers the order shifted out.
    void shift_order(room_board_orders* data = nullptr);
    room_board_orders get_room_board_orders() const { return m_orders; }
    /// False until a state has brought the board's node, and again after a reset.
    bool has_orders() const { return m_has_orders; }
    void reset_room_board_orders()
    {
        m_orders.clear();
        m_has_orders = false;
    }
    void reset_data() { reset_room_board_orders(); }

    std::optional<std::int64_t> last_complete_order_id;

private:
    room_board_orders m_orders;
    bool m_has_orders = false;
};

} // namespace city::new_year
