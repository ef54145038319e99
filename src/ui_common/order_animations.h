#pragma once

#include "engine/ui/widget.h"

#include <functional>
#include <string_view>

namespace city {

/// How a board of orders moves when the selected order is completed, deleted or hurried: its cell shakes and shrinks,
/// `midway` sends the command, and the cell grows back. "data_bevel" takes no input until it has.
///
/// It is a value, and the running animation keeps its own copy. The callbacks may come after the window has closed;
/// `selected_index` and `cell_at` are asked only while it is open.
struct order_animations {
    struct completion {
        double rise = 0;         ///< How far up the rewards fly; see `measure_rise`.
        bool was_bought = false; ///< The purchase window gets a moment to close first.
        callback midway;
        callback on_plate_back; ///< The plate of the next order has faded in and been held.
        callback on_end;        ///< Two seconds after that.
    };

    /// From the reward label with that tag to the progress bar of "rank_button".
    double measure_rise(std::string_view reward_label) const;

    void animate_complete_command(const completion& steps) const;
    void animate_force_command(const callback& midway) const;
    void animate_delete_command(const callback& midway) const;

    /// Holds "data_bevel", "info_bevel", "waiting_plate", "delete_button" and "rank_button".
    widget dialog;
    /// What the selected order asks for.
    widget order_plate;
    std::function<int()> selected_index;
    std::function<widget(int index)> cell_at;
};

} // namespace city
