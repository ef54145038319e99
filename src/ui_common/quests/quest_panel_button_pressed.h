#pragma once

#include "engine/quests/quest_windows.h"

#include <string_view>

namespace city {

/// The window of a featured quest. A game may be built without it.
constexpr std::string_view featuring_dlg_name = "quests/Cutting_starter_pack";

struct featuring_dlg_params {
    vorn_quest_id quest_id_param = 0;
};

/// Takes over a press on a featured quest, on the quest panel and in the quest list alike.
quest_press_result quest_panel_button_pressed(vorn_quest_id quest_id);

} // namespace city
