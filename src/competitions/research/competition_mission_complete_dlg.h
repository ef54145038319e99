#pragma once

#include "competitions/research/additional_missions_manager.h"
#include "engine/ui/dialog.h"
#include "spaceport/launch_result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::competitions::research {

enum class result_cell_type { none = 0, points_and_coins = 1, base_mission = 2, additional_mission = 3 };

/// One cell of a budget launch's result.
struct result_cell {
    result_cell_type type = result_cell_type::none;
    std::vector<std::string> icons; ///< The points or mission picture, then the coins or reward picture.
    std::string reward_typename;    ///< Of an item that an additional mission gave.
    std::string title;
    std::string title_2; ///< The points caption of the points and coins cell.
    std::vector<double> amounts;
    std::string amounts_label; ///< With "{value}".
    std::vector<std::string> unlocks;
    std::string mission_cfg_name;
};

struct result_cells {
    std::vector<result_cell> cells;
    bool base_mission_success = false;
    std::string base_mission_name;
};

/// The cells in the order points and coins, standard mission, additional mission; the standard mission fires its
/// chain's event. None, with a log line, for a mechanics or configuration that is missing.
std::optional<result_cells> gather_result_cells(
    const competition_mission_complete_params& params, const additional_missions_manager& manager);

/// This window's own device rule: the name up to its first ".png", "_ipad" on tablets, "@2x" on dense screens.
std::string result_texture_name(std::string_view name);

/// The result of a budget launch: a row of its points and coins, the standard mission and the additional mission
/// that it flew, the clover's effect on the points, and the same ending as every launch's result.
class competition_mission_complete_dlg final : public dialog, public competition_mission_complete_params {
private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool on_end_dialog() override;
    void on_show_play_sound() override {}

    widget create_cell(const widget& list, int index, const rectangle& rect);
    void create_points_and_coins_cell(const widget& cell, const result_cell& item);
    bool create_mission_cell(const widget& cell, const result_cell& item);
    void update_content() const;
    void on_scroll_complete() const;
    void clover_view_setup(const widget& cell);
    void star_particle_animation() const;
    void cancel_clover_animations() const;
    void on_share_btn_pressed();
    bool fly(reward_flight& flight) const;

    const spaceport::chain_descriptor* m_chain = nullptr;
    result_cells m_result;
    std::vector<std::string> m_barn_rewards;
    std::vector<widget> m_animated;
    spaceport::launch_result_ending m_ending{*this};
};

} // namespace city::competitions::research
