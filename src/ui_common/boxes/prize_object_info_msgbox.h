#pragma once

#include "engine/awards/sale_prize.h"
#include "engine/ui/dialog.h"
#include "ui_common/reward_flight.h"

namespace city {

/// Shows the prize of a sale, offers to share the news, and flies the prize into the storage.
class prize_object_info_msgbox final : public dialog, public prize_object_info_msgbox_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    bool on_end_dialog() override { return !show_barn_update_animation(); }

    void fill_plate() const;
    void fill_share_label() const;

    void on_tell_btn_action();
    void on_close_button_action() override;
    void share() const;
    bool show_barn_update_animation();

    reward_flight m_flight{*this};
};

} // namespace city
