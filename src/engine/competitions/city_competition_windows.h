#pragma once

#include "engine/competitions/city_competition_controller.h"
#include "engine/competitions/competition_history_controller.h"
#include "engine/ui/window.h"

#include <memory>
#include <string_view>

/// The windows of the classic competition, each with the controller that the engine hands it.
namespace city {

class engine;

/// A classic competition's quest names this one as its "window".
constexpr std::string_view city_competition_top_dlg_name = "city_competition_top_dlg";
constexpr std::string_view city_competition_rewards_dlg_name = "city_competition_rewards_dlg";
constexpr std::string_view city_competition_rules_dlg_name = "city_competition_rules_dlg";
constexpr std::string_view competition_history_name = "competition_history";

struct city_competition_top_dlg_params {
    std::shared_ptr<city_competition_top_dlg_controller> competition_top_controller;
};

struct city_competition_dlg_params {
    std::shared_ptr<city_competition_controller> competition_controller;
};

struct competition_history_params {
    competition_history_delegate competition_history_controller;
};

window show_city_competition_top(const vorn_quest& competition_quest);
window show_competition_history();

void register_city_competition_windows(engine& host);

} // namespace city
