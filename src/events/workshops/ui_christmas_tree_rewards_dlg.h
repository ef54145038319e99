#pragma once

#include "competitions/event_parts/rank_ladder_strip.h"
#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {
class engine;
}

namespace city::new_year {

/// The stage rewards of the Christmas tree: the tree, then each stage with its threshold and reward on a strip filled
/// up to the player's points; a reached stage's reward is taken from its cell.
class ui_christmas_tree_rewards_dlg final : public dialog {
public:
    static constexpr std::string_view name = "ui_christmas_tree_rewards_dlg";

    ui_christmas_tree_rewards_dlg();

    const competitions::rank_ladder_strip& strip() const { return m_strip; }

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;

    /// False, with a log line, without the tree on the field or a stage's reward.
    bool fill_rank_vector(competitions::rank_ladder& ladder, double& points) const;
    void decorate_cell(const widget& cell, int position) const;
    void goto_christmas_tree() const;
    void goto_airballoon() const;

    competitions::rank_ladder_strip m_strip;
    std::optional<int> m_room_id;
    std::string m_points_icon;
};

void register_ui_christmas_tree_rewards_dlg(engine& host);

} // namespace city::new_year
