/*
 * Runs the order board's window: the table of cells selects an order, the plate shows it, and the
 * buttons complete, delete or speed it up through the board. A command plays its animation, marks
 * the cell and locks the plate; the board's answer unlocks it. Redraws go through update_dialog,
 * which also records a picture of what was drawn, so that a later country state causes a redraw
 * only when that picture differs. The error flag is kept with it, because some redraws must go on
 * blaming the connection.
 */
#include "craft/order_board/dialog/craft_orders_dlg.h"

#include "core/ui_dialogs.h"
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/factories/craft_buy_material_dlg_params.h"
#include "craft/order_board/craft_board_events.h"
#include "craft/order_board/craft_board_order_checks.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/dialogs.h"
#include "ui_common/mechanics_info.h"

namespace city::craft {
namespace {

void on_info_button_pressed()
{
    constexpr std::string_view tag = "craft_orders";
    const mechanics_info_options options{.default_title = "Operation board",
        .default_captions = {"Make goods in factories and stores", "Fulfill orders", "Get coins and experience!"}};
    if (!show_mechanics_info(tag, options))
        errlog("[craft] [craft_orders_dlg] no mechanics info images for the tag {}", tag);
}

void show_cannot_delete_message()
{
    framework().dialogs().show_message_box({.type = message_box_server_error,
        .dlg_text = tr("*CityCraftBoardAlertOnDeletionTutorialOrder", "You cannot delete an order")});
}

} // namespace

dialog_init_arg craft_orders_dlg::get_dialog_init_arg()
{
    dialog_init_arg arg{.allow_tutorial_scale_animation = true};
    // The tutorial opens the window without its anchor point.
    if (tutorial().is_active())
        arg.use_anchor_point = false;
    return arg;
}

void craft_orders_dlg::on_init_dialog()
{
    if (!m_board)
        return close();
    load_content("city_craft_orders_dlg");
    host().set_theme_flags(theme_flag_close | theme_flag_info).center_dialog();

    // The plate has to exist before the table, whose selection callback draws on it.
    m_plate.emplace(host(), *m_board);
    m_table.emplace(child("orders_plate"), *m_board, [this](int index) { m_plate->draw_plate(index); });
    setup_actions_on_buttons();
}

void craft_orders_dlg::on_post_init_dialog()
{
    // During the tutorial the table's start cell is left alone. The first drawing happens here in
    // either case, after the plate, the table and the buttons have been set up.
    if (!tutorial().is_active())
        m_table->setup_start_cell_pos();
    update_dialog();
}

void craft_orders_dlg::on_timer(millis tick)
{
    if (m_plate_refresh.is_due(tick))
        m_plate->on_timer(m_table->selected_index());
}

// There are three cases. An update that merely follows the board's records keeps the error flag
// and the tooltip; any other board update clears both; a changed country state redraws only if it
// altered something the window shows, and then keeps both.
void craft_orders_dlg::notify_callback(const notification& event)
{
    // A refusal, an answer or a state may also have changed the board without a callback of the window's own. Drawn
    // again to follow its records, the board still blames the connection where its last command failed: what a
    // refusal took back is no news from the server.
    if (event.is(board_orders_updated) && event.value.as_text() == board_orders_followed)
        update_dialog(m_has_error, tutorial().is_active(), true);
    else if (event.is(board_orders_updated))
        update_dialog(false, tutorial().is_active());
    else if (event.is(events::country_state_changed) && take_picture() != m_drawn)
        update_dialog(m_has_error, tutorial().is_active(), true);
}

craft_orders_dlg::board_picture craft_orders_dlg::take_picture() const
{
    // The picture holds what the drawing depends on: the orders, whether factories exist, the
    // stock of each slot's good and the number of open cells. The stock is listed slot by slot, so
    // a single item more in storage makes two pictures differ. The loop has to finish before the
    // orders are moved into the result.
    board_orders orders = m_board->get_orders();
    std::vector<amount> stored;
    for (const auto& [index, order] : orders)
        for (const order_item& slot : order.slots)
            stored.push_back(game().get_barn_items_count_by_type_id(slot.item_id));
    return {std::move(orders), m_board->does_factories_created(), std::move(stored),
        m_board->get_orders_count_on_current_level()};
}

void craft_orders_dlg::on_touch(vector2 /*point*/, lumo_touch_action /*action*/)
{
    // The plate is not there when initialisation closed the window for want of a board.
    if (m_plate)
        m_plate->close_tool_tip();
}

void craft_orders_dlg::setup_actions_on_buttons()
{
    child("info_button").set_action(on_info_button_pressed);
    child("dialog.close_button").set_action([this] { on_close_button_pressed(); });
    // The second action runs while the button is inactive and explains why nothing is deleted.
    wire_button(
        "delete_button", [this] { on_delete_order_button_pressed(); }, show_cannot_delete_message);
    wire_button("force_button", [this] { on_force_order_button_pressed(); });
    // The event follows the handler, so the tutorial moves on only after the completion has been
    // started or a box has been offered.
    wire_button("do_button", [this] {
        on_complete_order_button_pressed();
        tutorial().fire_event("do_button:touch");
    });
}

void craft_orders_dlg::wire_button(std::string_view tag, callback action, callback unactive_action)
{
    // Wraps the active and the inactive action alike, so a press closes the tooltip even where
    // there is no action to run, as with the inactive "force_button".
    const auto after_hiding_tooltip = [this](callback then) {
        return [this, then] {
            m_plate->close_tool_tip();
            call_if_set(then);
        };
    };
    child(tag)
        .set_action(after_hiding_tooltip(std::move(action)))
        .set_unactive_action(after_hiding_tooltip(std::move(unactive_action)));
}

void craft_orders_dlg::on_close_button_pressed() const
{
    // The tutorial must not lose its window, so the button does nothing while it runs.
    if (!tutorial().is_active())
        close();
}

void craft_orders_dlg::update_dialog(bool has_error, bool tutor_update, bool keeps_tool_tip)
{
    if (!keeps_tool_tip)
        m_plate->close_tool_tip();
    // The picture is taken with each drawing, as later states are compared with it. Leaving it out
    // would make them redraw against an outdated one.
    m_drawn = take_picture();
    m_has_error = has_error;
    // A tutorial update refreshes the completable orders in place instead of drawing the whole
    // table anew.
    if (tutor_update)
        m_table->refresh_completable_orders();
    else
        m_table->draw_orders(has_error);

    const int selected = m_table->selected_index();
    // Selecting the cell again also brings the plate up to date through the table's callback. A
    // position without an order cannot be selected that way, so its plate is drawn directly.
    if (m_board->get_order(selected))
        m_table->on_cell_selected(selected);
    else
        m_plate->draw_plate(selected);
}

callback craft_orders_dlg::update_dialog_callback(bool has_error)
{
    // The error flag is also passed as the tooltip's: after a failure the tooltip stays, after a
    // success it closes. The plate is unlocked first, so the redraw has the last word on its
    // controls.
    return guard([this, has_error] {
        m_plate->lock_orders_plate_control(false);
        update_dialog(has_error, false, has_error);
    });
}

order_animations craft_orders_dlg::animations() const
{
    // The selection and the cells are passed as functions, since the selection moves on while an
    // animation runs.
    return {.dialog = view(),
        .order_plate = child("products_plate"),
        .selected_index = [this] { return m_table->selected_index(); },
        .cell_at = [this](int index) { return m_table->get_order_cell_by_index_from_0(index); }};
}

// Completing.

void craft_orders_dlg::on_complete_order_button_pressed()
{
    const int index = m_table->selected_index();
    const std::optional<board_order> order = m_board->get_order(index);
    if (!order)
        return;

    const craft_manager& hub = craft_utils::get_craft_manager();
    // The order of the tests matters. Goods in stock complete the order at once, even when their
    // factory is missing; goods that fall short but can be produced are offered for purchase; only
    // then is the missing factory shown.
    if (all_slots_can_be_completed(*order))
        do_complete_order();
    else if (hub.check_produce_material_requires_for_order(*order))
        offer_missing_goods(*order);
    else if (const auto required = hub.get_required_info_for_order(*order))
        craft_utils::show_need_build_factory_msgbox(index, required->factory_info, required->material_id);
}

void craft_orders_dlg::offer_missing_goods(const board_order& order)
{
    // Each of the purchase's callbacks ends its window: the first when the completion starts, the other when the board
    // refuses it.
    const auto buy = [this](const buy_material_callbacks& purchase) {
        do_complete_order(purchase.finally_callback, purchase.error_callback);
    };
    // The completion's own price and what it lacks: they may change while the player makes up his mind (a state, an
    // answer, a refusal).
    const auto price_now = guard_or(amount{0}, [this] {
        const std::optional<board_order> shown = m_board->get_order(m_table->selected_index());
        return shown ? calculate_order_price(*shown) : 0;
    });
    const auto missing_now = guard_or(missing_materials{}, [this] {
        const std::optional<board_order> shown = m_board->get_order(m_table->selected_index());
        return shown ? get_missing_materials(*shown) : missing_materials{};
    });
    // The passed order is read only while the box is being opened. The functions handed over look
    // up the selected order again at each call, and fall back to a price of 0 and an empty list
    // when there is none.
    show_dialog(craft_buy_material_dlg_name,
        craft_buy_material_dlg_params{
            get_missing_materials(order), calculate_order_price(order), guard(buy), price_now, missing_now});
}

void craft_orders_dlg::do_complete_order(const callback& on_accepted, const callback& on_refused)
{
    const int index = m_table->selected_index();
    // This captures by reference, so it may only run before complete_order returns. What is needed
    // later, such as the index and the send callback, is copied by the animation's own lambdas.
    const auto before_complete = [&](amount price, const callback& send) {
        call_if_set(on_accepted);
        animate_complete_command(index, price, send);
    };
    m_plate->lock_orders_plate_control(true);
    // The purchase box hears of the refusal before the window is unlocked and redrawn with the
    // error.
    const auto on_error = [on_refused, update = update_dialog_callback(true)] {
        call_if_set(on_refused);
        update();
    };
    m_board->complete_order(index, before_complete, update_dialog_callback(false), on_error);
}

void craft_orders_dlg::animate_complete_command(int index, amount price, const callback& send)
{
    // The command is sent midway through the animation, not at the press. The selection moves to
    // the next order before the handed-in cell turns to progress, and the index was fixed at the
    // press, so the right cell is marked.
    const auto hand_in = [this, index, send] {
        m_table->select_next_order();
        m_table->set_cell_view(index, cell_state::progress);
        send();
        take_own_change();
    };
    const auto enable_plate = [this] {
        child("products_cells_plate").set_disabled(false);
        child("delete_button").set_disabled(false);
    };
    const order_animations board = animations();
    // A price above 0 means that missing goods were paid for, which the animation is told.
    board.animate_complete_command({.rise = board.measure_rise("selected_coins_label"),
        .was_bought = price > 0,
        .midway = guard(hand_in),
        .on_plate_back = guard(enable_plate)});
}

// Deleting.

void craft_orders_dlg::on_delete_order_button_pressed()
{
    // The index is taken at the press, so the order deleted is the one chosen then, whatever is
    // selected when the animation ends.
    animations().animate_delete_command(guard([this, index = m_table->selected_index()] { do_cancel_order(index); }));
}

void craft_orders_dlg::do_cancel_order(int index)
{
    m_table->set_cell_view(index, cell_state::watch);
    m_plate->lock_orders_plate_control(true);
    // A success only unlocks the plate, without a redraw; a failure goes through the full update
    // with the error flag.
    const auto unlock_orders_plate_control = [this] { m_plate->lock_orders_plate_control(false); };
    m_board->cancel_order(index, guard(unlock_orders_plate_control), update_dialog_callback(true));
    // With no factory on the field a deleted order waits for no next one: the cell and the plate show it as the board
    // draws it, in place of the waiting plate that the animation brought, so that a later redraw changes nothing.
    if (const std::optional<board_order> order = m_board->get_order(index);
        order && is_order_in_waiting_state(*order) && !m_board->does_factories_created())
        update_dialog(false, tutorial().is_active(), true);
    take_own_change();
}

// Skipping a cooldown.

void craft_orders_dlg::on_force_order_button_pressed()
{
    // The price may rise while the player makes up his mind, or during the animation: he agreed to the one shown.
    const auto price_now = [board = m_board] { return board ? board->get_skip_cooldown_price() : 0; };
    // The remembered price is raised together with the shown one, so the next press starts from
    // what the player now sees.
    const callback show_risen = guard([this] {
        m_skip_cooldown_price = m_board->get_skip_cooldown_price();
        m_plate->show_skip_price(m_skip_cooldown_price);
    });
    // The price is compared twice: when the purchase is confirmed and again after the animation,
    // just before the command. If 5 was shown and it is 7 by then, the plate shows 7 and nothing
    // is sent.
    const callback skip = ui_utils::at_most_shown_price(m_skip_cooldown_price, price_now,
        guard([this, index = m_table->selected_index()] { do_skip_cooldown(index); }), show_risen);
    ui_utils::show_buy_at_shown_price(m_skip_cooldown_price, price_now,
        guard([this, skip] { animations().animate_force_command(skip); }), show_risen);
}

void craft_orders_dlg::do_skip_cooldown(int index)
{
    // The cell shows progress and the plate is locked before the request goes out, since either
    // answer unlocks and redraws them.
    m_table->set_cell_view(index, cell_state::progress);
    m_plate->lock_orders_plate_control(true);
    m_board->skip_cooldown_order(index, update_dialog_callback(false), update_dialog_callback(true));
    take_own_change();
}

} // namespace city::craft
