#pragma once

#include "engine/military/military_rank_windows.h"
#include "engine/ui/dialog.h"
#include "military/ranks/rank_rewards.h"
#include "ui_common/reward_flight.h"

namespace city::military {

/// Congratulates the player on a rank. Whichever way the player leaves, its houses fly into the storage first.
class points_vv_level_up_dlg final : public dialog, public points_vv_level_up_params {
    void on_init_dialog() override;
    bool on_end_dialog() override { return !m_flight.fly(military_houses()); }
    void on_show_play_sound() override;

    void show_rank(const vorn_quest* rank);
    void on_button_get_reward_and_tell_to_friends_action();
    void close_window() const;
    flying_rewards military_houses() const;

    rank_reward_row m_row{
        {.cell_layout = "points_vv_level_up_item_cell", .lock_tag = "lock_image", .cell_gap = 8, .margin = 8}};
    reward_flight m_flight{*this, {.close_window = true, .disable_dialog = true}};
};

} // namespace city::military
