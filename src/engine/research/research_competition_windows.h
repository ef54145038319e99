#pragma once

#include "engine/research/additional_missions_config.h"

namespace city {

class dialog_service;

/// The window of a running research competition: its top, its rewards and boosters, and its additional missions.
constexpr std::string_view research_competition_dlg_name = "research_competition_dlg";

struct research_competition_dlg_params {
    std::optional<vorn_quest_id> competition_event_id; ///< Required.
    std::optional<std::string> page;                   ///< "mission" opens the missions tab first.
    std::optional<std::string> focus_object_quest_id;  ///< The field object that the go-to button leads to.
};

/// The engine's opener of the window, also a scenario step: `competition_event_id`, `page`, `focus_object_quest_id`.
void add_research_competition_openers(dialog_service& dialogs);

} // namespace city
