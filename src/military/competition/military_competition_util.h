#pragma once

#include "competitions/top/league_rewards.h"
#include "military/ranks/rank_list.h"

#include <optional>
#include <string>
#include <vector>

namespace city {
class widget;
struct competition_league_item;
struct vorn_quest;
} // namespace city

/// What the windows of the military competition ask of the configuration. A league is a standing's, from 0; one that is
/// not configured gives the empty answer.
namespace city::military::military_competition_util {

/// The chevrons of other players. It reads the ranks when it is first asked, and keeps them.
class rank_chevrons {
public:
    /// Empty when no rank fits.
    std::string get_chevron_image(std::optional<amount> military_points);

private:
    void fill_rank_vector();

    rank_list m_ranks;
};

const competition_league_item* find_league(int league);

std::vector<vorn_reward_item> get_progress_reward(int league);
amount get_points_progress_reward(int league);
/// The least points with which a player competes for the places.
amount get_min_points_for_reward(int league);

using competitions::league_rewards::place_reward;
using competitions::league_rewards::show_reward_icons;

/// `place` counts from 1.
place_reward get_win_reward_vector(int league, int place);

} // namespace city::military::military_competition_util
