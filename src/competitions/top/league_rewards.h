#pragma once

#include "engine/model/drop.h"

#include <vector>

namespace city {
class widget;
struct competition_config;
struct competition_league_item;
struct vorn_quest;
} // namespace city

/// What the tops ask of a competition's leagues. A league is a standing's, from 0; one that is not configured, or a
/// configuration that is missing, gives the empty answer.
namespace city::competitions::league_rewards {

const competition_league_item* find_league(const competition_config* config, int league);

/// Of every progress quest of the league, in their order.
std::vector<vorn_reward_item> get_progress_reward(const competition_config* config, int league);

struct place_reward {
    std::vector<vorn_reward_item> place_top_reward_vector;
    const vorn_quest* quest = nullptr;
};

/// `place` counts from 1.
place_reward get_win_reward_vector(const competition_config* config, int league, int place);

/// Pictures the rewards in the parent's "1_reward", "2_reward", ..., as far as it has them, each with the loading
/// indicator. A reward whose type is not known leaves its picture as it was.
void show_reward_icons(const widget& parent, const std::vector<vorn_reward_item>& rewards);

} // namespace city::competitions::league_rewards
