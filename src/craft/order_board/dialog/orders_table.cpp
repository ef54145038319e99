/*
 * Fills the board's grid with one cell per configured place and tracks which cell is selected.
 * draw_orders rebuilds the grid: held orders come first, then places that wait for an order, then
 * places the player cannot use yet. The widgets are kept in m_cells by index, and later changes of
 * state, selection or content go through that list. A tap and select_next_order both end in
 * on_cell_selected, which marks the cell and then tells the window.
 */
#include "craft/order_board/dialog/orders_table.h"

#include "craft/order_board/craft_board_order_checks.h"
#include "craft/order_board/craft_board_orders_manager.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::craft {

using namespace craft_board_orders_cell;

orders_table::orders_table(widget grid, craft_orders_manager& board, std::function<void(int index)> on_selected)
    : m_grid(std::move(grid)), m_board(board), m_on_selected(std::move(on_selected)),
      m_order_max_count(board.get_cells_count())
{
}

void orders_table::draw_orders(bool has_error)
{
    // The board has as many cells as its configuration gives: an order that a state puts beyond them has no cell.
    m_order_cell_count = std::min(count_of(m_board.get_orders()), m_order_max_count);
    m_grid.remove_childs();
    // Emptied together with the grid, so that no lookup returns a removed widget. As the order
    // count was limited above, the larger number is the configured one: with 9 cells and 4 orders,
    // indices 0 to 3 are held orders and 4 to 8 are awaited or inaccessible.
    m_cells.assign(static_cast<std::size_t>(std::max(m_order_cell_count, m_order_max_count)), widget());
    for (int index = 0; index < std::max(m_order_cell_count, m_order_max_count); ++index) {
        if (index < m_order_cell_count)
            draw_held_order(index, has_error);
        else if (m_board.is_valid_order_index(index))
            draw_awaited_order(index, has_error);
        else
            cell(index) = create_inaccessible_order_cell(m_grid, index, m_board);
    }
}

void orders_table::draw_held_order(int index, bool has_error)
{
    // The branches are tried in order, and the test for missing factories must come before the
    // plain waiting one, which would also match. An order that fits no branch gets no cell, and
    // its entry in m_cells stays empty.
    const std::optional<board_order> order = m_board.get_order(index);
    if (!order) {
        draw_empty_cell(index, has_error);
    } else if (is_order_can_be_completed(*order)) {
        cell(index) = create_board_order_cell(m_grid, *order, index, selector(), m_board);
    } else if (is_order_in_progress_state(*order)) {
        draw_awaited_order(index, has_error);
    } else if (is_order_in_waiting_state(*order) && !m_board.does_factories_created()) {
        cell(index) = create_need_build_factory_cell(m_grid, index);
    } else if (is_order_in_waiting_state(*order)) {
        cell(index) = create_board_order_cell(m_grid, *order, index, selector(), m_board);
        // The cell must already be stored, since set_cell_view finds it through m_cells.
        set_cell_view(index, cell_state::watch);
    }
}

/// Without a factory the order would never come.
void orders_table::draw_awaited_order(int index, bool has_error)
{
    if (m_board.does_factories_created())
        draw_empty_cell(index, has_error);
    else
        cell(index) = create_need_build_factory_cell(m_grid, index);
}

void orders_table::draw_empty_cell(int index, bool has_error)
{
    cell(index) = create_empty_order_cell(m_grid, index, has_error);
    set_cell_view(index, cell_state::progress);
}

void orders_table::refresh_completable_orders()
{
    // The count follows the orders held now, although no cell is added; select_next_order takes
    // its limits from it.
    m_order_cell_count = std::min(count_of(m_board.get_orders()), m_order_max_count);
    for (int index = 0; index < m_order_cell_count; ++index) {
        const std::optional<board_order> order = m_board.get_order(index);
        if (!order || !is_order_can_be_completed(*order))
            continue;
        // The cell may have been drawn with the watch or progress view while its order was not yet
        // completable.
        set_cell_view(index, cell_state::open);
        update_board_order_cell(get_order_cell_by_index_from_0(index), *order, index, selector(), m_board);
    }
}

widget orders_table::get_order_cell_by_index_from_0(int index) const
{
    // The cells drawn last, by their place: a board that a state has filled with many orders draws in a time that
    // grows with their number, where a search of the grid for each would grow with its square.
    if (index >= 0 && static_cast<std::size_t>(index) < m_cells.size() && m_cells[static_cast<std::size_t>(index)])
        return m_cells[static_cast<std::size_t>(index)];
    // Reached for an index outside the last drawing and for a place where nothing was drawn.
    return m_grid.find_child(to_text(index));
}

widget& orders_table::cell(int index)
{
    // Throws for an index outside the list, so draw_orders has to size m_cells before it draws any
    // cell.
    return m_cells.at(static_cast<std::size_t>(index));
}

void orders_table::set_cell_view(int index, cell_state view) const
{
    set_cell_state(get_order_cell_by_index_from_0(index), view);
}

void orders_table::setup_start_cell_pos()
{
    // Marks no cell and notifies nobody. If no order qualifies, the selection stays as it was,
    // which is cell 0 in a new table.
    for (const auto& [index, order] : m_board.get_orders()) {
        if (m_board.is_valid_order_index(index) && check_order_fully_completed(order)) {
            m_selected_cell_index = index;
            return;
        }
    }
}

void orders_table::on_cell_selected(int index)
{
    // The old mark is removed before the new one is set; the other way round, selecting the same
    // cell again would leave it unmarked. The callback comes last, so that selected_index already
    // gives the new cell.
    set_cell_selected(get_order_cell_by_index_from_0(m_selected_cell_index), false);
    m_selected_cell_index = index;
    set_cell_selected(get_order_cell_by_index_from_0(index), true);
    m_on_selected(index);
}

void orders_table::select_next_order()
{
    // Prefers the following order and falls back to the one before: with 3 orders, index 0 moves
    // to 1 and index 2 moves to 1. With a single order nothing is selected anew and the window is
    // not told.
    if (!invalid_selected_index(m_selected_cell_index + 1))
        on_cell_selected(m_selected_cell_index + 1);
    else if (!invalid_selected_index(m_selected_cell_index - 1))
        on_cell_selected(m_selected_cell_index - 1);
}

selection_callback orders_table::selector()
{
    // Captures the table's address, so the table must neither move nor go away while cells can
    // still call this.
    return [this](int index) { on_cell_selected(index); };
}

} // namespace city::craft
