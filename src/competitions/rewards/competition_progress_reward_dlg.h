#pragma once

#include "competitions/rewards/reward_window.h"

#include <string>
#include <string_view>

namespace city::competitions {

/// Congratulates the player on the points that have earned a competition's progress reward.
class competition_progress_reward_dlg final : public quest_reward_window {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;

    std::string description(std::string_view competition_type) const;
    void show_reward(const vorn_reward_item& item);
};

} // namespace city::competitions
