#pragma once

#include "craft/order_board/craft_board_order.h"
#include "engine/ui/window.h"

#include <optional>
#include <utility>

namespace city::craft {

class craft_orders_manager;

/// The side of the board's window that shows the selected order: its goods, its cooldown, or that it is on its way.
class orders_plate {
public:
    orders_plate(window dialog, craft_orders_manager& board);

    void draw_plate(int index);
    /// Keeps the waiting time of the order in that cell current.
    void on_timer(int index) const;
    /// While a command is on its way, no order can be completed or deleted.
    void lock_orders_plate_control(bool locked);
    void show_skip_price(amount price) const;
    /// The player closes the goods' tooltip: no later drawing brings it back.
    void close_tool_tip();

private:
    void draw_products(const board_order& order) const;
    void draw_waiting(const board_order& order) const;
    void update_delete_button() const;

    window m_dialog;
    widget m_products_plate = m_dialog.child("products_plate");
    widget m_waiting_plate = m_dialog.child("waiting_plate");
    widget m_circular_plate = m_dialog.child("circular_plate");
    craft_orders_manager& m_board;
    millis m_cooldown_time;
    bool m_is_locked = false;
    bool m_shows_tutorial_order = false;
    /// The cell whose goods the plate shows, and those goods.
    std::optional<std::pair<int, order_items>> m_drawn_products;
    /// The tooltip that stood open beside one of those goods when a drawing took them away, and its slot: drawn
    /// again, the same order with the same goods shows it there once more.
    std::optional<std::pair<std::pair<int, order_items>, std::size_t>> m_tool_tip_away;
};

} // namespace city::craft
