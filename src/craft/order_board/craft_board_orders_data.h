#pragma once

#include "craft/factories/factories_on_field.h"
#include "craft/order_board/craft_board_orders_cache.h"
#include "craft/order_board/craft_board_settings.h"
#include "support/lifetime.h"
#include "support/throttle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace city::craft {

/// Told the price of the missing materials; calls `send` when it is ready for the order to be handed in.
using before_complete_callback = std::function<void(amount price, callback send)>;

/// The model of the order board: which cells are open, when their cooldowns end, and when to ask for new orders.
/// Cells count from 0.
class craft_board_orders_data {
public:
    craft_board_orders_data();

    void parse_data(const state_node& state, bool is_response);
    void reset_data();
    void on_timer(millis tick);
    std::optional<std::string> get_data_json() const;

    /// Loads them first, unless that has succeeded before.
    const craft_board_settings& settings() const;
    bool orders_board_is_available_by_level() const;
    static bool is_available_on_location();
    int get_orders_count_on_current_level() const;
    bool is_valid_order_index(std::int64_t index) const;

    /// Every order held, even in cells that are not open.
    const board_orders& get_orders() const { return m_cache.get_orders(); }
    /// These two reach the open cells only.
    std::optional<board_order> get_order(std::int64_t index) const;
    void set_order(int index, board_order order);

    /// What keeps the request for orders back, in the words of its refusal: the board not open here, no craft factory
    /// on the field, or an active order in every cell; none where it may go.
    std::optional<std::string_view> why_no_orders_asked();
    /// Asks for new orders when a cell needs one that has not been asked for yet; true when it did.
    bool check_and_send_get_orders(bool full_update = false, callback on_complete = {}, callback on_error = {});
    /// The earliest end of a cooldown, read from the orders.
    std::optional<millis> next_update_timestamp() const;

    /// A craft factory stands on the field as it is now, unanswered commands included.
    bool does_factories_created();
    void factories_existing_state_checker();

    // What the player does. A refused operation calls `on_error` at once and sends nothing.

    void complete_order(
        int index, const before_complete_callback& before_complete, callback on_success, callback on_error) const;
    void cancel_order(int index, callback on_success, callback on_error) const;
    void skip_cooldown_order(int index, callback on_success, callback on_error);
    /// What the waiting plate's force button asks: a cooldown that runs, and a factory on the field.
    bool can_skip_cooldown(const board_order& order);

private:
    /// Without the board's configuration, its level, the city's field or a factory, no order is asked for: which of
    /// them is missing, or none.
    std::optional<std::string_view> why_closed_for_orders();
    bool is_every_order_active() const;
    void try_to_create_stubs();
    /// Placeholders stand only in open cells: those of the cells that the level no longer opens go, and with them
    /// the requests made for them, so that the level, when reached again, asks for their orders again. True when one
    /// went.
    bool remove_closed_stubs();
    void end_passed_cooldowns();
    void on_level_changed();
    void update_factories_existing_state();
    /// Tells the board the field as it stands; true where a factory has since been built or sold. Where factories
    /// have appeared, asks for orders.
    bool follow_factories_on_field();

    craft_board_orders_cache m_cache;
    mutable craft_board_settings m_settings;
    tick_counter m_tick;
    factories_on_field m_factories;
    /// The cells and versions of the used-up orders whose successors have been asked for.
    std::set<std::pair<int, std::optional<std::int64_t>>> m_orders_send_cache;
    lifetime m_listening;
};

} // namespace city::craft
