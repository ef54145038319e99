/*
 * Declares the dialog for a single rank, which keeps its rewards in a row member.
 */
#pragma once

#include "engine/military/military_rank_windows.h"
#include "engine/ui/dialog.h"
#include "military/ranks/rank_rewards.h"

namespace city::military {

/// Describes one rank, reached or not.
class military_rank_alert final : public dialog, public military_rank_alert_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;

    // The layout and lock names must match the widgets of this dialog's own cells.
    rank_reward_row m_row{
        {.cell_layout = "military_rank_alert_cell", .lock_tag = "lock_image_1", .cell_gap = 2, .margin = 12}};
};

} // namespace city::military
