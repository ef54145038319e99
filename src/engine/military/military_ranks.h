#pragma once

#include "engine/quests/quest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The achievement whose quests are the ranks, and the room resource that they are earned with.
constexpr std::string_view military_level_achievement = "military_level_achievement";
constexpr std::string_view military_points_resource = "military_points";

/// The facet of a rank's quest.
struct military_rank {
    explicit military_rank(json_view source);

    int military_level = 0; ///< From 1.
    amount military_points = 0;
};

/// In the achievement's order; empty without it.
std::vector<const vorn_quest*> get_rank_quests();
/// The rank that the levels configuration relates to the points; null when there is none.
const vorn_quest* get_rank_quest_by_points(amount points);
/// Its level; 0 when there is none.
int get_level_by_points(amount points);
/// Its insignia; empty when there is none.
std::string get_image_by_points(amount points);

/// The window that lists all ranks.
constexpr std::string_view military_rank_info_dlg_name = "military_rank_info_dlg";

struct military_rank_info_params {
    int rank_index_pos = 0; ///< The rank to scroll to, from 1; 0 is the player's own.
    std::optional<amount> user_points_value;
};

void show_military_rank_info_dlg(int military_level = 0);
/// Opens it at that rank.
void goto_military_rank(const vorn_quest& rank);

} // namespace city
