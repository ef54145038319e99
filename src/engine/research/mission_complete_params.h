#pragma once

#include "support/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city {

/// The additional mission that a budget launch flew.
struct flown_mission_info {
    std::string mission_cfg_name;
    item_amounts rewards; ///< Everything that it gave, its mission item included.
    std::int64_t gui_idx = 0;

    bool operator==(const flown_mission_info&) const = default;
};

/// What a budget launch gave, for the window that shows its result.
struct launch_reward_info {
    std::string mechanics_name;
    std::string name_line;
    std::string model_name;
    std::optional<double> clover_points_multiply;
    std::optional<double> budget_points_multiply;
    std::optional<item_amounts> competition_points_base; ///< Point item to the points before multiplying.
    std::optional<flown_mission_info> missions_reward_info;

    bool operator==(const launch_reward_info&) const = default;
};

/// The parameters of the window that shows a budget launch's result.
struct competition_mission_complete_params {
    std::string type_name; ///< Of the launch pad.
    item_amounts rewards;  ///< The standard launch's.
    std::string contract_name;
    std::string mechanics_name;
    std::optional<launch_reward_info> add_reward_info;
    /// The engine's; the window calls each only when it is set.
    callback prepare_start_rocket;
    callback start_rocket;
};

/// The window that shows a budget launch's result, opened with `competition_mission_complete_params`.
constexpr std::string_view competition_mission_complete_dlg_name = "competition_mission_complete_dlg";

} // namespace city
