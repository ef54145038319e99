#pragma once

#include "competitions/classic/city_competition_rewards_progress.h"
#include "engine/competitions/city_competition_windows.h"
#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::competitions {

/// Explains a classic competition on one scrolling page. Its texts are the competition's own, from the server.
class city_competition_rules_dlg final : public dialog, public city_competition_dlg_params {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void notify_callback(const notification& event) override;

    void fill_page(const widget& page);
    void fill_ways(const widget& page) const;
    void fill_intro(const widget& panel) const;
    void fill_bottom_lines(const widget& page);
    /// The bar and the line that tell the player's points.
    void show_points(const widget& page) const;
    static widget progress_bar(const widget& page);
    std::string help_text(std::string_view key_ending) const;

    void on_build_btn() const;
    void on_goto_btn() const;

    city_competition_controller& controller() const { return *competition_controller; }

    /// The competition's own line for the points, once its lines above are all there.
    std::optional<std::string> m_score_line;
    city_competition_rewards_progress m_progress{
        [this](int position) { controller().on_get_gift_button_pressed(position); }};
};

} // namespace city::competitions
