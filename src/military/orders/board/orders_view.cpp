/*
 * Draws the board and its rank progress, and keeps track of which order is selected. A full
 * drawing first takes a picture of the orders, the points and the held equipment; later
 * notifications compare the current state with it and redraw only on a difference. Each drawing
 * rebuilds the cells, then selects one, and the selection decides which plate appears beside them.
 * The selected index always names what is shown, while the picked index remembers the player's
 * choice through redraws that could not show it.
 */
#include "military/orders/board/orders_view.h"

#include "engine/military/military_board.h"
#include "engine/military/military_ranks.h"
#include "engine/model/game.h"
#include "military/orders/board/equipment_tool_tip.h"
#include "military/orders/board/order_plates.h"
#include "military/orders/military_tutorial.h"
#include "military/orders/order_messages.h"
#include "military/orders/rank_progress.h"
#include "support/text.h"

namespace city::military {
namespace {

// Each tutorial teaches its own kind of order: the second one the stimulating order, the first one
// the others.
bool is_taught_now(const military_order& order)
{
    return order.is_tutorial && (is_stimulating(order) ? is_second_tutor_active() : is_first_tutor_active());
}

} // namespace

orders_view::orders_view(window dialog)
    : m_dialog(std::move(dialog)), m_cooldown_time(military_board() ? military_board()->cooldown_time : 0)
{
}

void orders_view::update_orders(bool has_error)
{
    draw(has_error, selection_drawn::taught_first);
}

void orders_view::update_orders_and_progress(bool has_error)
{
    redraw(has_error, selection_drawn::taught_first);
}

void orders_view::redraw(bool has_error, selection_drawn selection)
{
    if (!military_board())
        return;
    // Keeping the picture here is what lets the next comparison see that nothing has changed since
    // this drawing.
    m_drawn = take_picture();
    draw(has_error, selection);
    update_progress();
}

void orders_view::draw(bool has_error, selection_drawn selection)
{
    if (!m_dialog || !military_board())
        return;
    m_drawn_count = military_board()->count();
    m_drawn_with_error = has_error;
    draw_orders(has_error, selection);
    // By now the drawing of the cells may have moved the selection to an order that a tutorial
    // teaches.
    if (selection == selection_drawn::taught_first)
        return select_order(m_selected);
    // The order picked last outlasts its position's absence: a take-back that brings the position back shows it again.
    const int picked = m_picked;
    // Selecting overwrites the pick with what could be shown, so the pick is put back. If position
    // 5 was picked and is gone, position 0 is shown but 5 stays remembered, and a later redraw
    // selects it once it is back.
    select_order(picked);
    m_picked = picked;
}

void orders_view::follow_board()
{
    // An equal picture ends the call, so events that leave the board alone neither rebuild cells
    // nor close the tooltip.
    if (!m_dialog || !military_board() || take_picture() == m_drawn)
        return;
    // The same order drawn again with the same equipment (another order changed, or a change was taken back) keeps
    // the tooltip that the player opened beside one of them.
    const auto drawn_technics = m_drawn_technics;
    // The place must be read before the redraw, which hides the tooltip and removes its cell.
    const std::optional<std::size_t> tool_tip_place = equipment_with_tool_tip(m_dialog);
    // The error flag of the last drawing is passed on, so empty positions keep the same answer to
    // a tap.
    redraw(m_drawn_with_error, selection_drawn::kept);
    if (const military_order* order = selected_order();
        order && tool_tip_place && drawn_technics && m_drawn_technics == drawn_technics)
        reopen_equipment_tool_tip(m_dialog, *order, *tool_tip_place);
}

// The held amounts are part of the picture because the storage can change while the orders stay
// the same, and the equipment cells show both.
orders_view::board_picture orders_view::take_picture()
{
    const vorn_military_board* board = military_board();
    board_picture picture{board ? board->orders() : std::vector<military_order>(),
        game().get_resource(military_points_resource), {}};
    for (const military_order& order : picture.orders)
        for (const military_order_slot& slot : order.slots)
            picture.held.push_back(slot.held());
    return picture;
}

void orders_view::update_progress() const
{
    const amount points = game().get_resource(military_points_resource);
    draw_rank_progress(m_dialog.child("rank_button"), points, get_rank_thresholds());
    set_rank_button_image(get_image_by_points(points));
}

void orders_view::set_rank_button_image(std::string_view texture) const
{
    m_dialog.child("rank_button").child("rank_image").set_texture_name(texture);
}

// The result tells the caller whether to look for a cooldown that has run out: yes with a selected
// order, or with a board that has no orders at all.
bool orders_view::update_countdown() const
{
    const military_order* order = selected_order();
    if (!order)
        return military_board() && military_board()->count() == 0;
    // Below zero the cooldown is over and its replacement has not come, so both plates of the old
    // order are taken away.
    if (order->time() < 0) {
        lock_order(m_selected, cell_state::progress);
        m_dialog.child("waiting_plate").hide();
        m_dialog.child("technics_plate").hide();
    }
    update_waiting_time(m_dialog, *order, m_cooldown_time);
    return true;
}

const military_order* orders_view::selected_order() const
{
    return invalid_selected_index(m_selected) ? nullptr : find_military_order(m_selected);
}

// The first full order wins; if there is none, the selection stays as it was.
void orders_view::select_full_order_as_selected_index()
{
    for (int index = 0; index < order_position_count; ++index)
        if (const military_order* order = find_military_order(index); order && !order->is_empty && order->is_full()) {
            m_selected = index;
            return;
        }
}

// Returns the index that was selected before the move, which callers need for their command. From
// 3 it moves to 4 and returns 3; if 4 is not valid it moves to 2, and with no valid neighbour the
// selection stays.
int orders_view::select_next_order()
{
    const int previous = m_selected;
    if (!invalid_selected_index(previous + 1))
        select_order(previous + 1);
    else if (!invalid_selected_index(previous - 1))
        select_order(previous - 1);
    return previous;
}

void orders_view::lock_orders_gui(bool locked) const
{
    m_dialog.child("do_button").set_active(!locked);
    m_dialog.child("delete_button").set_active(!locked);
}

order_animations orders_view::animations() const
{
    // The two functions read the selection and the cells when called, not now, so an animation
    // sees a selection that moved meanwhile. They hold a plain pointer to this view, which must
    // live as long as they are used.
    return {.dialog = m_dialog,
        .order_plate = m_dialog.child("technics_plate"),
        .selected_index = [this] { return m_selected; },
        .cell_at = [this](int index) { return cell_at(index); }};
}

void orders_view::show_network_error_message(const callback& on_closed)
{
    // A box that is still open is not joined by a second one, and a tutorial is not interrupted by
    // any.
    if (!m_error_box && !is_tutorial_mode())
        m_error_box = show_orders_need_internet_message(on_closed);
}

widget orders_view::cell_at(int index) const
{
    return m_dialog.child("orders_plate").find_child(to_text(index));
}

void orders_view::draw_orders(bool has_error, selection_drawn selection)
{
    hide_tool_tip(m_dialog);
    const widget plate = m_dialog.child("orders_plate").remove_childs();

    // A tutorial shows its own orders and promises no others.
    int promised_count = is_tutorial_mode() ? 0 : get_orders_at_rank();
    // With 5 orders promised and 3 on the board, positions 0 to 2 show orders, 3 and 4 wait, and 5
    // to 8 name a rank. An order that exists but is empty waits even beyond the promised number.
    for (int index = 0; index < order_position_count; ++index) {
        const military_order* order = find_military_order(index);
        if (order && !order->is_empty) {
            draw_order(plate, index, *order, selection);
            // One tutorial order is enough to drop the promise for the positions after it.
            promised_count = order->is_tutorial ? 0 : promised_count;
        } else if (order || index < promised_count) {
            draw_empty_position(plate, index, has_error);
        } else {
            add_inaccessible_cell(plate, index);
        }
    }
}

void orders_view::draw_order(const widget& plate, int index, const military_order& order, selection_drawn selection)
{
    add_order_cell(plate, index, order).set_action([this, index] { on_order_tapped(index); });
    // Only the index is set here, as the cells are still being built; the selection is drawn once
    // all are there. If several orders are taught, the last one stays.
    if (selection == selection_drawn::taught_first && is_taught_now(order))
        m_selected = index;
}

void orders_view::draw_empty_position(const widget& plate, int index, bool has_error)
{
    const widget cell = add_empty_cell(plate, index);
    // After a failed request the tap tells of the network; otherwise it says that the order is on
    // its way.
    if (has_error)
        cell.set_action([this] { show_network_error_message(); });
    else
        cell.set_action(show_order_in_progress_message);
}

void orders_view::select_order(int index)
{
    if (!m_dialog)
        return;
    // Each selection makes the buttons active again, so a lock meant to last has to be set after
    // it.
    lock_orders_gui(false);
    if (m_drawn_count > 0) {
        if (!invalid_selected_index(m_selected))
            set_cell_selected(cell_at(m_selected), false);
        // An index that is not valid falls back to the first position. With nothing drawn the
        // index is left alone, and only the plates are brought up to date.
        m_selected = invalid_selected_index(index) ? 0 : index;
        set_cell_selected(cell_at(m_selected), true);
    }
    m_picked = m_selected;
    draw_technics_plate_data();
}

void orders_view::draw_technics_plate_data()
{
    // Cleared first, so that it holds a value only while the equipment plate is shown; the tooltip
    // is put back on that condition.
    m_drawn_technics.reset();
    for (const std::string_view plate : {"technics_plate", "waiting_plate", "circular_plate"})
        m_dialog.child(plate).hide();
    const widget cell = invalid_selected_index(m_selected) ? widget() : cell_at(m_selected);
    if (!cell)
        return;

    // The plate follows the state shown on the cell, and the order only supplies the data: a cell
    // marked as in progress gets the circular plate whatever its order says.
    const cell_state state = get_cell_state(cell);
    const military_order* order = selected_order();
    if (state == cell_state::progress)
        m_dialog.child("circular_plate").show();
    else if (order && state == cell_state::open) {
        show_technics_plate(m_dialog, m_selected, *order);
        // The index is stored with the slots, so equal equipment at another position does not
        // count as the same drawing.
        m_drawn_technics.emplace(m_selected, order->slots);
    }
    else if (order)
        show_waiting_plate(m_dialog, m_selected, *order, m_cooldown_time);
}

void orders_view::on_order_tapped(int index)
{
    // The board may have lost this order since its cell was drawn.
    if (!find_military_order(index))
        return;
    if (index != m_selected)
        return select_order(index);
    // Already selected, it stays as drawn; yet it is the player's pick now, over one that a redraw moved away from.
    m_picked = index;
}

} // namespace city::military
