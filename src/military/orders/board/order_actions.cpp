#include "military/orders/board/order_actions.h"

#include "core/ui_dialogs.h"
#include "engine/collections/unique_building_controller.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/military/military_board.h"
#include "engine/military/military_order_dialogs.h"
#include "engine/model/object_info.h"
#include "military/military_utils.h"
#include "military/orders/board/equipment_obstacles.h"
#include "military/orders/commands/military_cancel_order_cmd.h"
#include "military/orders/commands/military_complete_order_cmd.h"
#include "military/orders/commands/military_get_orders_cmd.h"
#include "military/orders/commands/military_skip_cooldown_cmd.h"
#include "military/orders/commands/order_command_checks.h"
#include "military/orders/military_sounds_index.h"
#include "military/orders/military_tutorial.h"
#include "military/orders/order_competition.h"
#include "ui_common/price_labels.h"

namespace city::military {
namespace {

int current_rank_level()
{
    return military_utils::get_current_military_level().value_or(0);
}

void need_update_cooldown_flag()
{
    if (vorn_military_board* board = military_board())
        board->need_update_cooldown_flag();
}

std::string get_buff_ids()
{
    const unique_building_controller* bonuses = get_unique_building_controller();
    return bonuses ? bonuses->get_military_baff_ids(action_military_orders) : "";
}

callback log_refresh(std::string_view outcome)
{
    return [outcome] { vrblog("commands", "[orders_dlg] military_get_orders {}", outcome); };
}

} // namespace

order_actions::order_actions(const window& dialog)
    : m_view(dialog), m_skip_price(military_board() ? military_board()->skip_cooldown_price : 0),
      m_previous_rank_level(current_rank_level())
{
}

// Completing.

void order_actions::on_do_button()
{
    const military_order* order = m_view.selected_order();
    const auto missing = order ? find_missing_item(*order) : std::nullopt;
    if (!missing)
        return start_completion(0);
    if (const auto obstacle = find_obstacle(*order, *missing))
        return show_need_build_factory_msgbox(
            m_view.selected_index(), obstacle->needed_type_id, obstacle->goto_type_id, obstacle->quest_ptr);
    offer_to_buy(*order);
}

void order_actions::offer_to_buy(const military_order& order)
{
    show_not_enough_equipment_dlg(m_view.selected_index(),
        later(&order_actions::start_completion, order.missing_price()), later(&order_actions::after_completion));
}

void order_actions::start_completion(amount premium_sum)
{
    // Without a cell to bring it back, the plate would fade out for good.
    if (!m_view.selected_order())
        return;
    m_view.lock_orders_gui(true);
    const order_animations animations = m_view.animations();
    animations.animate_complete_command({.rise = animations.measure_rise("selected_points_label"),
        .was_bought = premium_sum > 0,
        .midway = later(&order_actions::send_military_complete_order_cmd, premium_sum),
        .on_plate_back = later(&order_actions::on_next_plate_shown),
        .on_end = later(&order_actions::on_completion_animated)});
}

void order_actions::send_military_complete_order_cmd(amount premium_sum)
{
    const military_order* order = m_view.selected_order();
    // The board and the storage may have changed since the press, and the player has agreed to that sum at most.
    if (!order || order->is_empty || order->missing_price() > premium_sum)
        return m_view.lock_orders_gui(false);
    const amount price = order->missing_price();
    m_close_after_first_tutorial |= order->mark <= 0 && is_first_tutor_active();
    // The tap is the window's to tell; what the order's completion counts comes with the command.
    tutorial().fire_event("do_button:touch");

    const int index = m_view.select_next_order();
    m_view.lock_order(index, cell_state::progress);

    const auto on_complete = [self = shared_from_this(), before = get_military_standing()] {
        self->after_completion();
        if (self->m_view.dialog())
            check_rating_up(before);
    };
    need_update_cooldown_flag();
    schedule(create_military_complete_order_cmd(index, price, get_buff_ids()), on_complete,
        later(&order_actions::after_completion));
    m_view.take_own_change();
}

void order_actions::on_next_plate_shown()
{
    if (is_tutorial_mode())
        return m_view.lock_orders_gui(true);
    for (const std::string_view tag : {"technics_cells_plate", "delete_button", "collection_increase"})
        m_view.dialog().find_child(tag).set_disabled(false);
}

void order_actions::on_completion_animated()
{
    m_view.lock_orders_gui(false);
    if (m_close_after_first_tutorial)
        m_view.dialog().delay_destroy_dialog();
}

void order_actions::after_completion()
{
    if (!m_view.dialog())
        return;
    // A new rank has a jingle of its own.
    const int level = current_rank_level();
    if (std::exchange(m_previous_rank_level, level) == level)
        military_play_sample_index(jingle_order_completed);
    m_view.update_orders_and_progress();

    if (!is_tutors_completed())
        return;
    need_update_cooldown_flag();
    send_refresh(later(&order_actions::redraw, false), later(&order_actions::redraw, true));
}

// Deleting.

void order_actions::on_delete_button()
{
    military_play_sample_index(jingle_order_deleted);
    m_view.animations().animate_delete_command(later(&order_actions::send_military_cancel_order_cmd));
}

void order_actions::send_military_cancel_order_cmd()
{
    const int index = m_view.selected_index();
    const auto on_complete = [] {
        if (const vorn_military_board* board = military_board())
            board->on_update_board();
    };
    need_update_cooldown_flag();
    m_view.lock_order(index, cell_state::watch);
    schedule(create_military_cancel_order_cmd(index), on_complete, later(&order_actions::on_cancel_failed));
    m_view.take_own_change();
}

void order_actions::on_cancel_failed()
{
    // A local refusal changed nothing, and the server's refusal brings the true board: only the drawing is behind.
    if (const vorn_military_board* board = military_board())
        board->on_update_board();
    m_view.lock_orders_gui(false);
}

// Skipping the cooldown.

void order_actions::on_force_button()
{
    ui_utils::show_buy_at_shown_price(
        m_skip_price, skip_price_now, later(&order_actions::start_skip), later(&order_actions::show_risen_skip_price));
}

amount order_actions::skip_price_now()
{
    const vorn_military_board* board = military_board();
    return board ? board->skip_cooldown_price : 0;
}

void order_actions::show_risen_skip_price()
{
    m_skip_price = skip_price_now();
    show_force_price(m_view.dialog().child("force_label"), m_skip_price);
}

void order_actions::start_skip()
{
    m_view.animations().animate_force_command(later(&order_actions::send_military_skip_cooldown_cmd));
}

void order_actions::send_military_skip_cooldown_cmd()
{
    // The cooldown may have run out while the player was asked; the skip would then throw the new order away.
    const military_order* order = m_view.selected_order();
    if (!order || !is_in_cooldown(*order))
        return;
    // So may the price have risen: the player agreed to the one shown.
    if (skip_price_now() > m_skip_price)
        return show_risen_skip_price();
    need_update_cooldown_flag();
    const int index = m_view.select_next_order();
    m_view.lock_order(index, cell_state::progress);
    schedule(create_military_skip_cooldown_cmd(index), {}, later(&order_actions::on_skip_failed, index));
    m_view.take_own_change();
}

void order_actions::on_skip_failed(int index)
{
    // The press moved the selection on: the plate shows the order now selected, and its button follows that one's skip.
    m_view.dialog().child("force_button").set_active(offers_skip_cooldown(m_view.selected_index()));
    m_view.lock_order(index, cell_state::watch);
    m_view.show_network_error_message();
}

// Asking for new orders.

void order_actions::send_opening_refresh()
{
    need_update_cooldown_flag();
    send_refresh(log_refresh("success"), log_refresh("error"));
}

void order_actions::check_timer_refresh()
{
    if (!m_is_awaiting_refresh && military_board() && military_board()->check_need_update_orders_by_cooldown_timer())
        send_refresh(log_refresh("success"), later(&order_actions::on_timer_refresh_failed));
}

void order_actions::on_board_updated()
{
    m_is_awaiting_refresh = false;
    m_view.update_orders_and_progress();
}

void order_actions::send_refresh(callback on_complete, callback on_error)
{
    m_is_awaiting_refresh = true;
    schedule(create_military_get_orders_cmd(), std::move(on_complete), std::move(on_error));
}

void order_actions::redraw(bool has_error)
{
    m_view.update_orders_and_progress(has_error);
}

void order_actions::on_timer_refresh_failed()
{
    if (is_tutorial_mode() || !military_board())
        return;
    // Only positions whose cooldown is over: an order that was never deleted can still be completed.
    const auto is_over = [](const military_order& order) { return !order.is_undef_time() && order.time() <= 0; };
    const vorn_military_board& shown = *military_board();
    bool is_any_over = false;
    for (int index = 0; index < shown.count(); ++index)
        is_any_over = is_any_over || is_over(*shown.board_order(index));
    if (!is_any_over)
        return;
    // The write is played again beneath a later refusal, long after this call: it keeps nothing of this frame.
    framework().cmd_processor().land_outside("military orders: the refresh failed", [is_over] {
        vorn_military_board& board = *military_board();
        for (int index = 0; index < board.count(); ++index)
            if (is_over(*board.board_order(index)))
                board.write_board_order(index)->is_empty = true;
    });
    redraw(true);
}

} // namespace city::military
