#pragma once

#include "competitions/competition_dlg_params.h"
#include "engine/ui/dialog.h"

namespace city::competitions {

/// Shows what a place of a competition's top wins. It hands out nothing.
class competition_reward_info_dlg final : public dialog, public competition_reward_info_dlg_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;

    void show_rewards();
};

} // namespace city::competitions
