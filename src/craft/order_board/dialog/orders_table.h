#pragma once

#include "craft/order_board/dialog/craft_board_orders_cell.h"
#include "ui_common/order_board_views.h"

#include <functional>
#include <vector>

namespace city::craft {

/// The grid of the board's window, and which of its cells is selected.
class orders_table {
public:
    /// `on_selected` hears of every selection, a repeated one too.
    orders_table(widget grid, craft_orders_manager& board, std::function<void(int index)> on_selected);

    /// With `has_error`, the empty cells blame the connection.
    void draw_orders(bool has_error);
    /// Neither adds nor removes a cell, so that a tutorial can keep pointing at one.
    void refresh_completable_orders();

    widget get_order_cell_by_index_from_0(int index) const;
    void set_cell_view(int index, cell_state view) const;

    int selected_index() const { return m_selected_cell_index; }
    /// Before the first drawing: the first order that the storage covers.
    void setup_start_cell_pos();
    void on_cell_selected(int index);
    void select_next_order();

private:
    void draw_held_order(int index, bool has_error);
    void draw_awaited_order(int index, bool has_error);
    void draw_empty_cell(int index, bool has_error);
    bool invalid_selected_index(int index) const { return index < 0 || index >= m_order_cell_count; }
    craft_board_orders_cell::selection_callback selector();
    /// The cell drawn at the index.
    widget& cell(int index);

    widget m_grid;
    craft_orders_manager& m_board;
    std::function<void(int index)> m_on_selected;
    int m_order_max_count;
    int m_order_cell_count = 0; ///< The orders held at the last drawing.
    int m_selected_cell_index = 0;
    std::vector<widget> m_cells; ///< Each index's cell at the last drawing; none where nothing was drawn.
};

} // namespace city::craft
