#pragma once

#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <memory>
#include <string>
#include <string_view>

namespace city::military {

class order_actions;

/// The window of the headquarters: nine positions for orders, and the selected one in detail beside them.
class orders_dlg final : public dialog {
private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool on_end_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    void on_touch(vector2 point, lumo_touch_action action) override;
    void on_show_play_sound() override;
    void on_close_play_sound() override;

    void fill_force_label() const;
    void wire_buttons();
    void set_button_action(std::string_view tag, callback action) const;

    static constexpr millis timer_period = 250;

    std::shared_ptr<order_actions> m_actions;
    tick_throttle m_timer{timer_period};
    std::string m_playing_loop;
};

} // namespace city::military
