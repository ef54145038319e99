#pragma once

#include "engine/research/additional_missions_config.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

class dialog_service;

/// The window of a running research competition: its top, its rewards and boosters, and its additional missions.
constexpr std::string_view research_competition_dlg_name = "research_competition_dlg";

struct research_competition_dlg_params {
    std::optional<vorn_quest_id> competition_event_id; ///< Required.
    std::optional<std::string> page;                   ///< "mission" opens the missions tab first.
    std::optional<std::string> focus_object_quest_id;  ///< The field object that the go-to button leads to.
};

/// Where a ready rocket is launched with a budget during a research competition.
constexpr std::string_view research_competition_launch_dlg_name = "research_competition_launch_dlg";

struct research_competition_launch_dlg_params {
    object_id object = 0; ///< The launch pad.
};

/// The engine's openers of the two windows, also scenario steps: `competition_event_id`, `page` and
/// `focus_object_quest_id` for the competition window, `item_id` (the pad) for the launch window.
void add_research_competition_openers(dialog_service& dialogs);

} // namespace city
