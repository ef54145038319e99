#pragma once

#include "events/new_year_2019/board/room_board_order.h"
#include "support/geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::new_year {

/// The tag on the root of both bubbles' layouts, by which the board finds the one that is open.
constexpr std::string_view board_order_bubble_tag = "board_order_bubble";
constexpr std::string_view next_board_order_bubble_init_tag = "next_board_order_bubble";

/// What the board asks of an open bubble when a touch may close it.
class order_bubble {
public:
    virtual ~order_bubble() = default;

    /// The point is in the bubble's coordinates.
    virtual bool is_touch_inside(vector2 point) const = 0;
    virtual std::string get_init_tag() const = 0;
    /// The board's orders have changed: the bubble shows its slot as it stands now.
    virtual void follow_board() {}
};

/// One slot of the running order; pairs and slots count from 1.
struct board_order_bubble_params {
    std::int64_t pair = 0;
    std::int64_t slot = 0;
    std::string init_tag;
    /// Refreshes the board; runs after every answer to a command sent from the bubble.
    callback m_update_board_order_cb;
    /// The board's anchor of the slot, and the pair again.
    std::optional<rectangle> bubble_rect;
    std::optional<std::int64_t> pair_idx;
};

struct next_board_order_bubble_params {
    room_board_order next_order;
    std::string init_tag;
};

/// A toy that the running order still misses.
struct need_build_entry {
    std::string type_name;
    amount quantity = 0;
};

struct board_orders_need_build_params {
    std::optional<std::vector<need_build_entry>> need_build_vector;
    amount cost_order = 0;
    /// Runs when the bought completion has been answered, either way: true when it went through.
    std::function<void(bool completed)> m_update_board_order_cb;
};

} // namespace city::new_year
