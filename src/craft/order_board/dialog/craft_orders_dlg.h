#pragma once

#include "craft/order_board/craft_board_orders_manager.h"
#include "craft/order_board/dialog/orders_plate.h"
#include "craft/order_board/dialog/orders_table.h"
#include "engine/ui/dialog.h"
#include "ui_common/order_animations.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace city::craft {

/// The window of the order board. Its grid and its plate draw the orders; the window itself completes, deletes and
/// hurries them.
class craft_orders_dlg final : public dialog {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    void on_touch(vector2 point, lumo_touch_action action) override;

    void setup_actions_on_buttons();
    void wire_button(std::string_view tag, callback action, callback unactive_action = {});
    void on_close_button_pressed() const;

    /// A drawing closes the goods' tooltip, unless it follows a change of the records that the player did not make
    /// here (a take-back, an answer, a refusal): the tooltip then stays beside its good while that good is still short.
    void update_dialog(bool has_error = false, bool tutor_update = false, bool keeps_tool_tip = false);
    /// For a command's result: unlocks the plate and redraws, keeping the tooltip after a refusal.
    callback update_dialog_callback(bool has_error);
    order_animations animations() const;

    void on_complete_order_button_pressed();
    void offer_missing_goods(const board_order& order);
    void do_complete_order(const callback& on_accepted = {}, const callback& on_refused = {});
    void animate_complete_command(int index, amount price, const callback& send);

    void on_delete_order_button_pressed();
    void do_cancel_order(int index);

    void on_force_order_button_pressed();
    void do_skip_cooldown(int index);

    static constexpr millis plate_refresh_period = 250;

    craft_orders_manager* m_board = find_board_orders_manager();
    /// As the label shows it: the price is read once, when the window opens, and again where it has risen when a skip
    /// is confirmed.
    amount m_skip_cooldown_price = m_board ? m_board->get_skip_cooldown_price() : 0;
    // Both are there once the layout is.
    std::optional<orders_table> m_table;
    std::optional<orders_plate> m_plate;
    tick_throttle m_plate_refresh{plate_refresh_period};
    /// What the board held when it was last drawn: its orders, whether the factories that make them are built, what
    /// the shed holds of each good that the orders ask for, and how many cells the player's level opens.
    using board_picture = std::tuple<board_orders, bool, std::vector<amount>, int>;
    board_picture take_picture() const;
    /// After a command of the window's own has run here: the board as it left it counts as drawn, since the window
    /// shows that change itself, with its animation and on the answer.
    void take_own_change() { m_drawn = take_picture(); }
    board_picture m_drawn;
    /// The last drawing followed a failed command: the cells that wait for an order blame the connection.
    bool m_has_error = false;
};

} // namespace city::craft
