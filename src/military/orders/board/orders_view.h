#pragma once

#include "engine/ui/window.h"
#include "military/orders/board/order_cells.h"
#include "ui_common/order_animations.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace city::military {

/// What the board shows: the positions, the selection, and the plate of the selected order.
///
/// An action that is under way outlives the window and keeps this with it. With the window gone, drawing does nothing.
class orders_view {
public:
    explicit orders_view(window dialog);
    orders_view(const orders_view&) = delete;

    const window& dialog() const { return m_dialog; }

    /// With `has_error`, a tap on an empty position blames the connection.
    void update_orders(bool has_error);
    void update_orders_and_progress(bool has_error = false);
    /// After a change of the game's state: redraws the board when its orders, the points or the equipment in storage
    /// are no longer those drawn, as after a refusal that took a deletion, a completion, a skip or a sale back. The
    /// order picked last (by the player, or by the window as it drew the board or moved on) stays selected, in a
    /// tutorial too, and comes back selected once its position does; meanwhile the first order is. So does the blame
    /// of the connection that the board was last drawn with. A tooltip stays open beside the selected order's
    /// equipment while that order is drawn again with the same equipment.
    void follow_board();
    /// After a command of the window's own has run here: the board as it left it counts as drawn, since the window
    /// shows that change itself, with its animation and on the answer.
    void take_own_change() { m_drawn = take_picture(); }
    void update_progress() const;
    void set_rank_button_image(std::string_view texture) const;
    /// Keeps the selected order's countdown current. False when there are orders and none of them is selected.
    bool update_countdown() const;

    int selected_index() const { return m_selected; }
    /// Null when the selection is not on the board.
    const military_order* selected_order() const;
    /// Before the first draw.
    void select_full_order_as_selected_index();
    /// Moves on to a neighbour, if there is one, and answers the index that was selected.
    int select_next_order();

    void lock_order(int index, cell_state state) const { set_cell_state(cell_at(index), state); }
    /// The complete and delete buttons.
    void lock_orders_gui(bool locked) const;
    order_animations animations() const;

    /// One at a time, and none in a tutorial.
    void show_network_error_message(const callback& on_closed = {});

private:
    widget cell_at(int index) const;
    bool invalid_selected_index(int index) const { return index < 0 || index >= m_drawn_count; }

    /// How a draw chooses the selection: a tutorial's order comes forward, or the selection stays as it is.
    enum class selection_drawn { taught_first, kept };

    /// The board, its selected order and the rank progress, from the game as it is now.
    void redraw(bool has_error, selection_drawn selection);
    void draw(bool has_error, selection_drawn selection);
    void draw_orders(bool has_error, selection_drawn selection);
    void draw_order(const widget& plate, int index, const military_order& order, selection_drawn selection);
    void draw_empty_position(const widget& plate, int index, bool has_error);
    void select_order(int index);
    void draw_technics_plate_data();
    void on_order_tapped(int index);

    /// What the board held when it was last drawn: the orders, the points, and how much of each order's equipment the
    /// storage held.
    struct board_picture {
        std::vector<military_order> orders;
        amount points = 0;
        std::vector<amount> held;
        bool operator==(const board_picture&) const = default;
    };
    static board_picture take_picture();

    static constexpr int no_selection = -2;

    window m_dialog;
    window m_error_box;
    millis m_cooldown_time = 0;
    int m_selected = no_selection;
    /// The selection before a redraw that follows the game moved it off a position no longer on the board.
    int m_picked = no_selection;
    int m_drawn_count = 0;
    /// Whether the empty positions drawn blame the connection: so they do after a failed refresh, until the next draw.
    bool m_drawn_with_error = false;
    board_picture m_drawn;
    /// The order whose equipment the plate shows, and that equipment.
    std::optional<std::pair<int, std::vector<military_order_slot>>> m_drawn_technics;
};

} // namespace city::military
