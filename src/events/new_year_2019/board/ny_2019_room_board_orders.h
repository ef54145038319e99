#pragma once

#include "engine/model/kept_record.h"
#include "engine/notifications.h"
#include "events/new_year_2019/board/ny_2019_cache.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace city {
class state_node;
} // namespace city

namespace city::new_year {

/// The board's orders or deadline have been taken back, run again or changed from outside: what shows them outside
/// the board's own window (the residence's popup) follows them.
constexpr event_name new_year_board_followed{"new_year_2019_provider", "new_year_board_followed"};

/// What the board's window offers the model while it is open.
class board_orders_view {
public:
    virtual ~board_orders_view() = default;

    /// True flies what was just granted, then reloads; false only reloads.
    virtual void unpdate_board_orders_data(bool animation_reward) = 0;
    /// The board's own shipment is on its way: it shows the order shipped until its rewards have flown.
    virtual bool is_shipping() const = 0;
};

/// The order board of Santa's residence: which order runs, when it expires, the slot and pair tests, the local filling
/// of slots, the shift to the next order, the expiry sent without the player, and the requests for new orders.
/// Pairs and slots count from 1; every look-up works on a fresh copy of the cache.
class ny_2019_room_board_orders {
public:
    static constexpr std::size_t first_order_idx = 1;
    static constexpr std::size_t second_order_idx = 2;
    static constexpr millis timer_step = 300;

    // The manager's entries.

    /// `response` merges a server's answer; a full state replaces the orders, or asks for some when it has none.
    void parse_game_state(const state_node& state, bool response = false);
    /// Empties the orders only.
    void reset_data() { m_cache.reset_data(); }
    void on_timer(millis tick);
    void parse_mesages(const state_node&) {}
    room_board_orders get_data() const { return m_cache.get_room_board_orders(); }
    void on_notification_received(const notification& event);

    // The running order.

    /// Its place, from 1.
    std::optional<std::size_t> get_active_order_num() const;
    std::optional<room_board_order> get_active_order() const;
    std::optional<std::vector<reward_step>> get_active_order_rewards() const;
    std::optional<board_pair> get_active_order_pair(std::int64_t pair) const;
    std::optional<board_slot> get_active_order_pair_slot(std::int64_t pair, std::int64_t slot) const;
    std::optional<item_amounts> get_active_order_slot_reward(std::int64_t pair, std::int64_t slot) const;
    std::optional<reward_step> get_active_order_pair_reward(std::int64_t pair) const;
    bool is_slot_full(std::int64_t pair, std::int64_t slot) const;
    bool is_pair_full(std::int64_t pair) const;

    // The changes that the board's commands make.

    /// Adds to the running order's slot, at most up to what it asks; false when there is no such slot.
    bool add_materials_to_slot(std::int64_t pair, std::int64_t slot, amount quantity);
    /// Shifts the next order up and works out the expiry again, as of `now` (seconds of server time).
    void set_expire_order(std::int64_t now);
    /// Shifts as above for an order shipped, which shows once the command holds, whoever sent it. An expiry shows
    /// with its answer: the board awaits it locked, showing the order that has run out.
    void ship_order(std::int64_t now);
    /// Merges a changed copy back.
    void update_data(room_board_orders data) { m_cache.update_room_board_orders(std::move(data), false); }

    /// Whether an order with that deadline has run out: the board window then locks until the next order comes.
    static bool is_time_up(std::int64_t expire_time, bool endless);
    /// The same as of `now`, in seconds of server time: a rule asks as of its command's processing time.
    static bool is_time_up(std::int64_t expire_time, bool endless, std::int64_t now);
    /// The running order's time is up, and its expiry is due or on its way: it takes no more toys.
    bool is_order_time_up() const { return is_time_up(next_expire_time, endless_expire_time); }
    bool is_order_time_up(std::int64_t now) const { return is_time_up(next_expire_time, endless_expire_time, now); }

    /// What it asks before it sends an expiry, besides an expiry of its own on the way: in the location, the running
    /// order's deadline has passed, as of `now` (seconds): a command's rules ask it as of their processing time.
    bool is_expiry_due(std::int64_t now) const;

    /// Server time in seconds; 0 for none. Worked out again from new data, and by the commands that shift an order.
    kept_record<std::int64_t> next_expire_time{"new year board deadline", unless_brought_anew{}, 0, follows()};
    bool send_room_board_expire_order_in_process = false;
    /// The first order has pairs but no time limit.
    kept_record<bool> endless_expire_time{"new year board without deadline", unless_brought_anew{}, false, follows()};

    const ny_2019_cache& cache() const { return m_cache; }

private:
    void calc_next_expire_time(std::int64_t now);
    void generate_orders() const;
    void check_expiry();
    /// The expiry's answer, or its refusal, ends a deadline that has passed: through the door, as a change from
    /// outside the commands.
    void end_expiry(bool animation_reward);
    static void refresh_open_board(bool animation_reward);
    /// The open board and its bubble, and what shows the board outside its window, draw the orders as they stand.
    static void show_board();
    /// A slot filled or an order shipped as a command first runs shows in the open board, its bubble and the
    /// residence's popup once the command holds, whoever sent it and before the server answers; on a later turn, so
    /// that the tap that sent it from a bubble ends on the bubble as it stood. A take-back, a run again or a change
    /// from outside is heard through `follows`.
    static void show_once_held(void (*show)() = show_board);
    /// An order shipped shows at once, except in the board that shipped it, which shows it once its rewards have flown.
    static void show_shipped();
    /// After a take-back, a run again or a change from outside, the open board follows the orders.
    static record_follows follows();

    ny_2019_cache m_cache{follows()};
    millis m_next_check_tick = 0;
};

} // namespace city::new_year
