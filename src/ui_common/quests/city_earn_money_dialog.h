#pragma once

#include "engine/ui/dialog.h"
#include "ui_common/quests/earn_money_quests.h"

#include <vector>

namespace city {

/// The quests that earn the player money: a row for each chain, with its stage in stars.
class city_earn_money_dialog final : public dialog {
    void on_init_dialog() override;

    void fill_cell(const widget& cell, const earn_money_row& row) const;
    void offer_reward(const widget& cell, const vorn_quest& quest) const;
    void offer_continue(const widget& cell, const vorn_quest& quest) const;

    void on_cell_earn_action_continue(const vorn_quest& quest) const;
    void on_cell_earn_action_take_reward(const vorn_quest& quest) const;

    std::vector<earn_money_row> m_rows;
};

} // namespace city
