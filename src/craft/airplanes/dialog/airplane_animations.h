#pragma once

#include "engine/ui/animation.h"
#include "ui_common/reward_flight.h"

#include <string>
#include <string_view>

namespace city::craft {

class airplane_cell;
class craft_airplanes_dlg;

/// The planes taking off, landing and changing their orders. While a plane moves, its cell's redraws wait and its
/// actions are refused.
class airplane_animations {
public:
    explicit airplane_animations(craft_airplanes_dlg& dialog);

    bool is_animated(std::string_view airplane_idx) const;
    /// While the plane comes back into its cell with its next order, which it shows as it stands.
    bool is_bringing_order(std::string_view airplane_idx) const;
    /// True when the plane moves; its cell is then redrawn with fresh data at the end.
    bool postpone_update(std::string_view airplane_idx);
    /// Treats the plane as moving from now on, ahead of its animation.
    void hold(const std::string& airplane_idx);
    /// Cancels them all.
    void clear_animation_data();

    /// After any load. One that has not sent the plane only redraws its cell.
    void try_animate_departure(const std::string& airplane_idx, bool is_last_delivery);
    void try_animate_arrival(const std::string& airplane_idx);
    void on_force_order_successed(const std::string& airplane_idx);
    /// The rewards fly to the storage; then the plane leaves, and comes back with its next order.
    void on_get_order_rewards_successed(const std::string& airplane_idx);

private:
    struct animation_data {
        widget moved;
        bool is_animated = false;
        bool update = false;
        bool brings_order = false;
    };

    using step = void (airplane_animations::*)(const std::string& airplane_idx);

    bool check_animation_in_process(std::string_view caller_name, std::string_view airplane_idx);
    airplane_cell* find_cell(std::string_view caller_name, std::string_view airplane_idx) const;
    const widget& init_animation_data(const airplane_cell& cell, bool update);
    animator then(step next, const airplane_cell& cell);

    bool show_barn_update_animation(const std::string& airplane_idx);
    void try_animate_orders_change(const std::string& airplane_idx);

    void on_arrived(const std::string& airplane_idx);
    void on_out_of_sight(const std::string& airplane_idx);
    void on_complete_animation(const std::string& airplane_idx);

    craft_airplanes_dlg& m_dialog;
    name_map<animation_data> m_airplanes_animation_data;
    reward_flight m_reward_flight;
};

} // namespace city::craft
