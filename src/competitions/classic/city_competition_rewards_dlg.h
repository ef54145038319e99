#pragma once

#include "competitions/classic/city_competition_rewards_progress.h"
#include "engine/competitions/city_competition_windows.h"
#include "engine/ui/dialog.h"

#include <string>

namespace city::competitions {

/// A classic competition's rewards: those for ranges of places in a list, and those for points on a bar.
class city_competition_rewards_dlg final : public dialog, public city_competition_dlg_params {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void notify_callback(const notification& event) override;

    void create_dialog_elements();
    void choose_tab(city_top_kind kind);
    void on_get_reward_button_pressed();

    void update_content() const;
    void update_bottom_panel() const;
    std::string title() const;
    std::string more_points_text() const;
    void fill_cell(int index, const widget& cell) const;

    city_competition_controller& controller() const { return *competition_controller; }

    city_competition_rewards_progress m_progress{
        [this](int position) { controller().on_get_gift_button_pressed(position); }};
};

} // namespace city::competitions
