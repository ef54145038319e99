/*
 * Shows the selected order on one of three sibling plates: goods to hand over, a running cooldown,
 * or an order on its way. draw_plate hides all three, picks one by the order's state and carries
 * an open goods' tooltip over to the redrawn order. Between drawings, on_timer refreshes the
 * waiting time and switches to the circular plate once the order is in progress. The lock and the
 * tutorial flag meet in update_delete_button, so either can change without the other being
 * forgotten.
 */
#include "craft/order_board/dialog/orders_plate.h"

#include "craft/order_board/craft_board_order_checks.h"
#include "craft/order_board/craft_board_orders_manager.h"
#include "craft/order_board/dialog/craft_board_orders_cell.h"
#include "craft/order_board/dialog/craft_board_orders_products_cell.h"
#include "engine/quests/tutorial.h"
#include "ui_common/order_board_views.h"
#include "ui_common/price_labels.h"

namespace city::craft {

// The plates are looked up from m_dialog by their default initializers, so m_dialog has to stay
// declared before them. The cooldown length is read here once and later serves as the upper limit
// of the time shown.
orders_plate::orders_plate(window dialog, craft_orders_manager& board)
    : m_dialog(std::move(dialog)), m_board(board), m_cooldown_time(board.get_orders_cooldown_time())
{
    show_skip_price(board.get_skip_cooldown_price());
}

void orders_plate::show_skip_price(amount price) const
{
    show_force_price(m_waiting_plate.child("force_label"), price);
}

void orders_plate::draw_plate(int index)
{
    const std::optional<board_order> order = m_board.get_order(index);
    // The same order drawn again with the same goods (another order changed, or a change was taken back) keeps the
    // tooltip that the player opened beside one of them. A drawing that takes those goods away (a deletion, which a
    // refusal may take back) keeps it waiting for them while the cell stays selected.
    if (m_drawn_products)
        if (const std::optional<std::size_t> open = craft_products_cell::slot_with_tool_tip(m_dialog, m_products_plate))
            m_tool_tip_away.emplace(*m_drawn_products, *open);
    // A remembered tooltip belongs to one cell; drawing another cell forgets it for good.
    if (m_tool_tip_away && m_tool_tip_away->first.first != index)
        m_tool_tip_away.reset();
    // Both the cell and its goods must match, so a new order in the same cell does not inherit the
    // old tooltip. The slot is copied here because the branch for completable orders clears
    // m_tool_tip_away before it reopens anything.
    const std::optional<std::size_t> tool_tip_slot =
        order && m_tool_tip_away && m_tool_tip_away->first == std::pair(index, order->slots)
        ? std::optional(m_tool_tip_away->second)
        : std::nullopt;
    for (const widget& plate : {m_products_plate, m_waiting_plate, m_circular_plate})
        plate.hide();
    hide_tool_tip(m_dialog);
    m_drawn_products.reset();

    // Set before draw_products, which reaches update_delete_button and reads this flag there.
    m_shows_tutorial_order = order && order->tutorial;
    if (order && is_order_can_be_completed(*order)) {
        draw_products(*order);
        m_drawn_products.emplace(index, order->slots);
        m_tool_tip_away.reset();
        if (tool_tip_slot)
            craft_products_cell::reopen_tool_tip(m_dialog, m_products_plate, *order, *tool_tip_slot);
    } else if (order && is_order_waiting_out_cooldown(*order) && m_board.does_factories_created()) {
        m_waiting_plate.child("force_button").set_active(true);
        draw_waiting(*order);
    } else {
        // Taken for an empty cell, an order in progress, and also a waiting order while the
        // factories are not built.
        m_circular_plate.show();
    }
}

void orders_plate::close_tool_tip()
{
    // With the tooltip hidden, the next draw_plate finds no open slot to remember; clearing the
    // waiting one closes the other way back.
    hide_tool_tip(m_dialog);
    m_tool_tip_away.reset();
}

void orders_plate::draw_products(const board_order& order) const
{
    m_products_plate.show();
    m_products_plate.child("selected_coins_label").set_caption(reward_caption(order.coins));
    m_products_plate.child("selected_exp_label").set_caption(reward_caption(order.exp));
    update_delete_button();
    craft_products_cell::fill_products_plate(m_dialog, m_products_plate, order);
}

void orders_plate::draw_waiting(const board_order& order) const
{
    // Keeps the label between 0 and the full cooldown: with a cooldown of 60000 ms, -200 left
    // shows as 0 and 61000 left shows as 60 seconds.
    const millis shown = std::min(std::max<millis>(order.get_cooldown_time(), 0), m_cooldown_time);
    m_waiting_plate.show().child("waiting_time_label").set_time(to_seconds(shown));
}

void orders_plate::on_timer(int index) const
{
    const std::optional<board_order> order = m_board.get_order(index);
    if (!order || !m_board.does_factories_created())
        return;
    if (is_order_in_waiting_state(*order))
        draw_waiting(*order);
    if (is_order_in_progress_state(*order)) {
        m_waiting_plate.hide().child("waiting_time_label").set_time(0);
        m_circular_plate.show();
    }
}

void orders_plate::lock_orders_plate_control(bool locked)
{
    m_is_locked = locked;
    // The button is inactive during any lock, but it is also marked disabled when the lock falls
    // within a tutorial. Unlocking clears both.
    m_dialog.child("do_button").set_active(!locked).set_disabled(locked && tutorial().is_active());
    update_delete_button();
}

void orders_plate::update_delete_button() const
{
    m_products_plate.child("delete_button").set_active(!m_is_locked && !m_shows_tutorial_order);
}

} // namespace city::craft
