#pragma once

#include "engine/scene/custom_action.h"

#include <string_view>

namespace city::competitions {

constexpr std::string_view show_lost_island_competition_dlg_name = "show_lost_island_competition_dlg";

/// The custom action of a location event: opens its competition window on the quests. The parameter is the event's
/// main quest id.
class show_lost_island_competition_dlg final : public custom_action_script {
public:
    void show_action() override;
};

} // namespace city::competitions
