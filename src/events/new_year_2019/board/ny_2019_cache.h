#pragma once

#include "engine/model/kept_record.h"
#include "events/new_year_2019/board/room_board_order.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace city::new_year {

/// The board's orders as the last state and the local changes left them, each place of the list a record of the
/// journal: a refused command puts back the orders that it changed, beneath what answers have merged into them since.
/// It hands out copies only.
class ny_2019_cache {
public:
    explicit ny_2019_cache(record_follows follows = {});

    /// Replaces with force; otherwise merges, so that an answer older than a local change does not undo it.
    void update_room_board_orders(std::optional<room_board_orders> data, bool force);
    /// Moves the next order up, in `data` when given, else in the cache, which then remembers the order shifted out.
    void shift_order(room_board_orders* data = nullptr);
    room_board_orders get_room_board_orders() const;
    /// Changes the order at that place, from 0, alone.
    room_board_order& write_order(std::size_t index) { return m_orders.write(index); }
    /// False until a state has brought the board's node, and again after a reset.
    bool has_orders() const { return m_marks->has_orders; }
    void reset_room_board_orders();
    void reset_data() { reset_room_board_orders(); }

    /// The order last shifted out here; an answer that still holds it running is read as if it had gone.
    std::optional<std::int64_t> last_complete_order_id() const { return m_marks->last_complete_order_id; }
    void set_last_complete_order_id(std::optional<std::int64_t> id) { m_marks.write().last_complete_order_id = id; }

    /// How an order comes back beneath what answers merged into it since a refused command changed it.
    static std::optional<room_board_order> rebase(
        const room_board_order& before, const room_board_order& after, const room_board_order& now);

private:
    struct marks {
        bool has_orders = false;
        std::optional<std::int64_t> last_complete_order_id;
        bool operator==(const marks&) const = default;
    };

    void set_orders(room_board_orders orders);

    kept_map<std::size_t, room_board_order> m_orders;
    kept_record<marks> m_marks;
};

} // namespace city::new_year
