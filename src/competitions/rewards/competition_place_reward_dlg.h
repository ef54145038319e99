#pragma once

#include "competitions/rewards/reward_window.h"

#include <string>

namespace city::competitions {

/// Congratulates the player on a place in a competition's top, with its cup and its rewards.
class competition_place_reward_dlg final : public quest_reward_window {
    void on_init_dialog() override;

    void show_person(const std::string& competition_type) const;
    void show_cup(const std::string& competition_type, const std::string& texture) const;
    void show_rewards();
};

} // namespace city::competitions
