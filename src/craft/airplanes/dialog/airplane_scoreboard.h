#pragma once

#include "engine/ui/widget.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city::craft {

struct airplane_order;

/// The pair of units that a countdown shows.
enum class timer_state { days = 1, hours, mins };

struct scoreboard_time {
    timer_state state;
    /// Tens and units of the larger unit, then of the smaller.
    std::array<std::int64_t, 4> times;

    bool operator==(const scoreboard_time&) const = default;
};

/// It holds at 0.
scoreboard_time get_format_time(std::int64_t seconds);

/// The departure board that a cell shows while its plane is away: the capital letter by letter, the countdown, and
/// the price of forcing.
class airplane_scoreboard {
public:
    /// Builds the short board and the long one.
    explicit airplane_scoreboard(const widget& cell);

    void show_flight(const airplane_order& order, callback on_force);
    void hide();
    bool is_shown() const { return m_timer_data.has_value(); }

    void update_cell_timer(std::int64_t server_time);
    /// The price of forcing as it stood at the countdown's last step, as a game without the change that asks it shows
    /// it until the next step.
    void update_force_price();
    void set_colon_visible(bool visible) const;

private:
    struct timer_data {
        std::string airplane_idx;
        std::int64_t end_time = 0;
        std::array<widget, 4> timers;
        std::array<widget, 2> time_labels;
        widget force_label;
        widget colon;
        // As last written.
        std::optional<timer_state> state;
        std::optional<amount> force_cost;
        /// The moment of the countdown's last step, in milliseconds of the server's clock.
        millis stepped_at = 0;
    };

    widget show_capital(std::string_view capital) const;
    void update_time_labels(timer_state state);
    void update_force_label();

    widget m_view;
    std::optional<timer_data> m_timer_data;
};

} // namespace city::craft
