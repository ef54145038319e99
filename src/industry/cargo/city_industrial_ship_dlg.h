#pragma once

#include "engine/ui/dialog.h"
#include "industry/cargo/cargo_dialogs.h"
#include "support/throttle.h"
#include "ui_common/reward_flight.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace city::industry {

/// A cargo ship's order: a container cell for each container, the rewards, and sending or changing the ship.
class city_industrial_ship_dlg final : public dialog, public object_dialog_params {
public:
    enum ship_state {
        state_none = -1,
        state_loading_data = 0,
        state_all_conteners_empty = 1,
        state_one_contener_fill = 2,
        state_all_conteners_fill = 3,
        state_animation_conteners = 4,
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool on_end_dialog() override { return m_ship_state != state_animation_conteners; }
    void notify_callback(const notification& event) override;
    void on_timer(millis tick) override;

private:
    game_object* ship() const;
    const cargo_ship_state* order() const;

    void update_data();
    void fill_contener_data(const widget& cell, const shipping_slot& slot);
    void change_contener_state(const widget& cell, bool is_open) const;
    void on_fill_contener_action(const shipping_slot& slot, amount price, const widget& cell);
    void show_close_contener_animation(std::size_t index, callback end_step);
    void update_send_button();
    void run_start_ship_cmd();
    void show_new_ship_dlg();
    void update_rewards(amount license, amount experience);
    void set_layout_ship();
    void show_waiting_row();
    void update_timer();
    void on_info_button_action() const;

    ship_state m_ship_state = state_none;
    ship_state m_previous_ship_state = state_none;
    /// While containers close: the state that the send button shows, as the containers stood before those were loaded.
    ship_state m_state_before_closing = state_none;
    std::string m_type_name;
    /// The container cells, tagged "contener_1" onward: the first holds the order's slot 0.
    std::vector<widget> m_conteners;
    /// The slots whose load this window sent and the server has not answered: their cells stay open until the answer
    /// closes them.
    std::set<std::size_t> m_loads_awaited;
    /// The slots whose cells are closing their doors: a refresh meanwhile leaves them to the animation, which
    /// refreshes at its end.
    std::set<std::size_t> m_closing;
    tick_counter m_countdown{250};
    vorn_object_state m_last_seen_state{};
    /// The license that sending the ship earns, from its picture.
    flying_rewards m_flying;
    reward_flight m_flight{*this, {.close_window = true}};
};

} // namespace city::industry
