#pragma once

#include "engine/model/object_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace city {

struct vorn_quest;

struct competition_league_item {
    explicit competition_league_item(json_view source);

    /// Those of `progress` that exist.
    std::vector<const vorn_quest*> find_progress_quests() const;
    /// The last limit among their goals; 0 when there is none.
    amount get_points_progress_reward() const;

    std::optional<amount> min_points_for_reward; ///< The least points that win a place reward.
    amount max_points_in_view = 0;
    std::vector<std::int64_t> progress; ///< The quests of the progress rewards.
    std::vector<std::int64_t> top;      ///< The quests of the place rewards, first place first.
};

/// The leagues and pictures of one type of competition.
struct competition_config : with_facets {
    explicit competition_config(json_view source);

    /// By the 0-based league of a standing; null for "no league" and for one that is not configured.
    const competition_league_item* find_league(int league) const;

    std::vector<competition_league_item> competition_league_item_list;
    name_map<std::string> icons;
    std::vector<std::string> train_images; ///< Of the railway's race: the trains that players are drawn with.
};

/// Each is null when the city does not configure it.
const competition_config* get_military_competition_config();
const competition_config* get_railway_competition_config();
const competition_config* get_factories_competition_config();
const competition_config* get_group_competition_config();

/// The facet that marks a quest as a competition of some type, or as one of its rewards.
struct competition_quest_info {
    explicit competition_quest_info(json_view source);

    bool military_competition = false;
    bool railway_competition = false;
    bool group_competition = false;
};

/// The facet of the object types that are competition points, or buy them.
struct competition_points_info {
    explicit competition_points_info(json_view source);

    std::string event_name;   ///< The event that these points count for.
    std::string buy_item;     ///< The type that buys them.
    amount exchange_rate = 0; ///< Of that type: the points that one tarvbuck buys.
    /// Points that count when a unit is applied to a building as its material; dropped, they count for nothing.
    bool counts_when_applied = false;
};

} // namespace city
