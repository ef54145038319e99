#pragma once

#include "engine/competitions/competition_reward_windows.h"

#include <optional>
#include <string_view>

namespace city {

class engine;

/// One rank and what it opens up.
constexpr std::string_view military_rank_alert_name = "military_rank_alert";

struct military_rank_alert_params {
    std::optional<int> quest_rank_index; ///< From 1.
};

void show_military_rank_alert(int rank_position);

/// The congratulation on a new rank: the "reward_window" of the ranks' quests.
constexpr std::string_view points_vv_level_up_dlg_name = "points_vv_level_up_dlg";

struct points_vv_level_up_params {
    std::optional<amount> quest_military_points; ///< The player's own when absent.
    std::optional<competition_reward_controller> controller;
};

/// The invitation to a player who has no military points yet.
constexpr std::string_view undeveloped_military_name = "undeveloped_military";

class undeveloped_military_controller {
public:
    /// Takes the player to the main city.
    void switch_room() const;
};

struct undeveloped_military_params {
    std::optional<undeveloped_military_controller> undeveloped_military_delegate;
};

/// The engine's own top of all players, tagged "military_top_players_dlg". Without points there is no place in it, and
/// the player gets the invitation instead.
void show_top_players_dialog_by_military();

/// Four steps that explain the orders (1), a factory (2) or a base (3).
constexpr std::string_view war_effect_dlg_name = "war_effect_dlg";

struct war_effect_dlg_params {
    std::optional<int> dlg_type;
};

void show_war_effect_dlg(int dlg_type);

/// Takes the reward of a place in the military competition; the quest's reward window follows.
void complete_military_top_quest_and_show_prize_dlg(const vorn_quest& quest);

void register_military_rank_windows(engine& host);

} // namespace city
