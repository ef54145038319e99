#pragma once

#include "competitions/classic/city_competition_rewards_progress.h"
#include "engine/competitions/city_competition_windows.h"
#include "engine/ui/dialog.h"

namespace city::competitions {

/// Explains a classic competition on one scrolling page. Its texts are the competition's own, from the server.
class city_competition_rules_dlg final : public dialog, public city_competition_dlg_params {
    void on_init_dialog() override;
    void on_post_init_dialog() override;

    void fill_page(const widget& page) const;
    void fill_ways(const widget& page) const;
    void fill_intro(const widget& panel) const;
    void fill_bottom_lines(const widget& page) const;
    std::string help_text(std::string_view key_ending) const;

    void on_build_btn() const;
    void on_goto_btn() const;

    city_competition_controller& controller() const { return *competition_controller; }

    score_reward_list m_score_rewards;
    city_competition_rewards_progress m_progress{
        [this](int position) { controller().on_get_gift_button_pressed(position); }};
};

} // namespace city::competitions
