#pragma once

#include "engine/quests/location_reward.h"
#include "engine/ui/dialog.h"

namespace city {

/// Shows the location that a quest has given.
class quest_location_reward_dlg final : public dialog, public quest_location_reward_dlg_params {
    void on_init_dialog() override;
};

} // namespace city
