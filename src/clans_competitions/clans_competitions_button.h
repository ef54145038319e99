#pragma once

#include "engine/ui/widget.h"
#include "support/throttle.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace city::clans_competitions {

class clans_competitions_manager;

/// The clan competitions button of the HUD: the season's picture, the countdown of the running competition, the x2
/// mark of a multiply-scores competition and the chest bank's icon. A tap opens the competitions window.
class clans_competitions_button {
public:
    static constexpr std::string_view hud_tag = "clans_competitions_hud_button";
    static constexpr millis refresh_period = 300;

    explicit clans_competitions_button(clans_competitions_manager& manager) : m_manager(manager) {}

    /// Without a widget, asks the HUD to make one; otherwise refreshes it and shows it.
    void show();
    void hide();
    void update();
    void fill_clans_competitions_button(const widget& button);
    void on_timer(millis tick);
    void destroy_competitions_button();
    /// The visible buttons in a row, from the panel's first left edge, or from a hidden "gift_button".
    void calc_position_competition_panel(const std::vector<widget>& buttons, double spacing);

    const widget& button_widget() const { return m_button_widget; }

private:
    void update_timer_label();
    void update_timer_label_impl(double seconds_left);
    void update_chest_icon();

    clans_competitions_manager& m_manager;
    widget m_button_widget;
    double m_end_date = 0;
    bool m_has_competition_info = false;
    std::optional<std::int64_t> m_competition_state;
    widget m_timer_label;
    widget m_timer_image_bg;
    widget m_clans_competitions_clock;
    widget m_clans_competitions_counter;
    bool m_shown = false;
    tick_counter m_refreshes{refresh_period};
    std::optional<double> m_init_competition_panel_x;
};

} // namespace city::clans_competitions
