#pragma once

#include "military/orders/board/orders_view.h"

#include <memory>
#include <type_traits>

namespace city::military {

/// What the board's buttons do, and its requests for new orders. Commands are sent from inside animations and answered
/// later still, so each step shares in this object, and runs whether or not the window is still open.
class order_actions : public std::enable_shared_from_this<order_actions> {
public:
    explicit order_actions(const window& dialog);

    orders_view& view() { return m_view; }
    amount skip_price() const { return m_skip_price; }

    void on_do_button();
    void on_delete_button();
    void on_force_button();

    void send_opening_refresh();
    /// Asks for new orders when a cooldown has run out, unless a request is still waited for.
    void check_timer_refresh();
    void on_board_updated();

private:
    /// A member function as a callback that keeps this object alive.
    template <class... Args>
    callback later(void (order_actions::*step)(Args...), std::type_identity_t<Args>... args)
    {
        return [self = shared_from_this(), step, args...] { ((*self).*step)(args...); };
    }

    void offer_to_buy(const military_order& order);
    void start_completion(amount premium_sum);
    void send_military_complete_order_cmd(amount premium_sum);
    void on_next_plate_shown();
    void on_completion_animated();
    void after_completion();

    void send_military_cancel_order_cmd();
    void on_cancel_failed();

    static amount skip_price_now();
    /// What the plate shows from then on.
    void show_risen_skip_price();
    void start_skip();
    void send_military_skip_cooldown_cmd();
    void on_skip_failed(int index);

    void send_refresh(callback on_complete, callback on_error);
    void redraw(bool has_error);
    void on_timer_refresh_failed();

    orders_view m_view;
    amount m_skip_price = 0;
    int m_previous_rank_level = 0;
    bool m_is_awaiting_refresh = false;
    bool m_close_after_first_tutorial = false;
};

} // namespace city::military
