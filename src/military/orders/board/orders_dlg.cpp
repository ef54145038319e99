/*
 * Connects the window's events to the objects that do the work: the view draws the board, and the
 * actions send commands and ask for new orders. The actions are created first and own the view, so
 * the later handlers reach both through one pointer. Opening the window picks an order, draws the
 * board, asks for new orders if there is room, and then wires the buttons. After that the timer
 * and the board's notifications keep the drawing up to date.
 */
#include "military/orders/board/orders_dlg.h"

#include "engine/events.h"
#include "engine/military/military_board.h"
#include "engine/military/military_ranks.h"
#include "engine/quests/tutorial.h"
#include "military/military_info_steps.h"
#include "military/orders/board/equipment_tool_tip.h"
#include "military/orders/board/order_actions.h"
#include "military/orders/board/order_plates.h"
#include "military/orders/military_sounds_headquarters.h"
#include "military/orders/military_tutorial.h"
#include "ui_common/price_labels.h"

namespace city::military {
namespace {

/// A board without its second order is taken for one that the server could not fill.
bool looks_unanswered(const vorn_military_board& board)
{
    const military_order* second = board.board_order(1);
    return !second || second->is_empty;
}

bool has_room_for_orders(const vorn_military_board& board)
{
    // A rank that allows 6 orders on a board of 5 leaves room, even if none of the 5 is empty.
    return board.check_need_update_orders_by_empty_orders() || get_orders_at_rank() > board.count();
}

} // namespace

void orders_dlg::on_init_dialog()
{
    // Shared ownership is required here, because the steps of the actions call shared_from_this to
    // outlive the window.
    m_actions = std::make_shared<order_actions>(host());
    load_content(has_military_collection() ? "city_orders_dlg_collection" : "city_orders_dlg");
    host().set_theme_flags(theme_flag_close | theme_flag_info);
}

void orders_dlg::on_post_init_dialog()
{
    // Without a board nothing is drawn and the buttons get no actions.
    vorn_military_board* board = military_board();
    if (!board)
        return;
    board->need_update_cooldown_flag();
    fill_force_label();

    orders_view& orders = m_actions->view();
    // The choice must come before the drawing, which selects whatever index is set by then.
    orders.select_full_order_as_selected_index();
    orders.update_orders_and_progress(looks_unanswered(*board));
    if (is_tutors_completed() && has_room_for_orders(*board))
        m_actions->send_opening_refresh();
    wire_buttons();
}

bool orders_dlg::on_end_dialog()
{
    return !tutorial().is_active();
}

void orders_dlg::on_timer(millis tick)
{
    // The countdown is redrawn at most once per period. A refresh is considered only if an order
    // is selected or the board has no orders.
    if (m_timer.is_due(tick) && m_actions->view().update_countdown())
        m_actions->check_timer_refresh();
}

void orders_dlg::notify_callback(const notification& event)
{
    if (event.is(military_board_updated))
        m_actions->on_board_updated();
    // A refusal, an answer or a state may have changed the board without a callback of the window's own.
    else if (event.is(events::country_state_changed))
        m_actions->view().follow_board();
}

void orders_dlg::on_touch(vector2, lumo_touch_action)
{
    hide_tool_tip(host());
}

void orders_dlg::on_show_play_sound()
{
    m_playing_loop = military_play_headquarters();
}

void orders_dlg::on_close_play_sound()
{
    // The loop's name, kept since the sound started, tells the stop call which one to end.
    m_playing_loop = military_stop_headquarters(m_playing_loop);
}

void orders_dlg::fill_force_label() const
{
    show_force_price(child("force_label"), m_actions->skip_price());
}

void orders_dlg::wire_buttons()
{
    set_button_action("delete_button", [this] { m_actions->on_delete_button(); });
    set_button_action("do_button", [this] { m_actions->on_do_button(); });
    set_button_action("force_button", [this] { m_actions->on_force_button(); });
    set_button_action("rank_button", [] { show_military_rank_info_dlg(); });
    set_button_action("info_button", [] { show_military_info_steps(military_info_dlg_type::order); });
}

void orders_dlg::set_button_action(std::string_view tag, callback action) const
{
    // The tooltip is hidden before the action runs, so an action that opens another dialog does
    // not leave it standing.
    child(tag).set_action([dialog = host(), action = std::move(action)] {
        hide_tool_tip(dialog);
        action();
    });
}

} // namespace city::military
