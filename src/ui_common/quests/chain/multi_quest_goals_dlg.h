#pragma once

#include "engine/quests/goals_controller.h"
#include "engine/ui/dialog.h"
#include "ui_common/quests/chain/goal_cell.h"
#include "ui_common/quests/chain/goal_reward_flight.h"

#include <map>
#include <optional>
#include <vector>

namespace city {

/// A quest as a chain of goals, with its final reward and a character who tells the current goal.
class multi_quest_goals_dlg final : public dialog, public goals_window_params {
    void on_init_dialog() override;
    void notify_callback(const notification& event) override;

    const vorn_quest& quest() const { return controller->quest; }
    bool check_quest() const;

    void build_cells();
    chain_quest::goal_actions actions_of(int index);
    void show_goal_rewards_dialog(int index) const;
    void fill_final_reward() const;
    void update_goal_description() const;
    void update_dialog_on_goal_ready();

    void on_claim_rewards_action(int index);
    void claim_all_goals();
    void complete_goals(const std::vector<int>& indices) const;
    void show_received(const std::vector<int>& indices) const;

    chain_quest::device_style m_style;
    std::map<int, chain_quest::goal_cell> m_cells; ///< By goal index; a goal beyond the layout's chain has none.
    std::optional<int> m_active_goal;
    chain_quest::goal_reward_flight m_flight{*this};
};

} // namespace city
