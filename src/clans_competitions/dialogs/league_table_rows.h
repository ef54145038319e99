#pragma once

#include "clans_competitions/clans_competitions_records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The rows of the league table: the clans of the own clan's group in order, with their places, reward groups and
/// league moves, and the headers and lines between them.
namespace city::clans_competitions {

/// Where a clan goes when the competition ends.
enum class next_league_competition { league_none = 0, prev_league = 1, current_league = 2, next_league = 3 };

/// The last league: nobody moves on from it, and its long stretches of clans are collapsed.
constexpr std::int64_t last_league = 7;

/// A points threshold's rewards: a list of maps from an object type name to a quantity.
using extra_reward_list = std::vector<name_map<amount>>;

/// A stay or move-on condition of a league, as its lines show it.
struct league_condition {
    std::optional<double> min_points;
    std::optional<double> min_group_place;
    std::optional<double> min_reward_place;
    std::optional<double> max_points;
    std::optional<double> max_group_place;
    std::optional<double> max_reward_place;
    std::optional<extra_reward_list> extra_reward; ///< The extra reward of the threshold just past the line.
};

/// A clan of the group, with what the table works out for it.
struct league_clan {
    group_top_row entry;
    bool min_points_for_place = false;           ///< It has the points that earn a place reward.
    std::optional<std::int64_t> unique_position; ///< Its reward place.
    std::int64_t counter = 0;                    ///< The place number that its row shows.
    double rating_score = 0;                     ///< The rating points of its place.
    std::optional<int> position;                 ///< The reward group, from 1, that holds its reward place.
    next_league_competition next_league = next_league_competition::league_none;
};

/// An item of a reward group.
struct place_reward {
    std::string name; ///< An object type name.
    amount quantity = 0;
    std::optional<double> order;
};

enum class league_row_kind {
    position,                    ///< A reward group's header.
    user_info,                   ///< A clan.
    separate_line,               ///< Space around a block's clans.
    no_reward,                   ///< The header of the clans in no reward group.
    prev_league,                 ///< The leave line, last of all.
    current_league,              ///< The stay line.
    next_league,                 ///< The move-on line.
    extra_rewards,               ///< The points of an extra reward.
    min_points_for_place_reward, ///< The points that earn a place reward.
    separate_state_position_line ///< The place numbers that a collapsed stretch leaves out.
};

/// A row of the table. Each kind reads only its own members.
struct league_row {
    league_row_kind type_line = league_row_kind::separate_line;
    int value = 0;        ///< position: the group's index, from 1.
    std::int64_t min = 0; ///< position: the group's first reward place.
    std::int64_t max = 0; ///< position: its last.
    std::vector<place_reward> reward;
    bool tail = false;              ///< position, no_reward: some clan stands in the block.
    int position_quantity = 0;      ///< position: the clans that the group counts.
    std::size_t clan = 0;           ///< user_info: an index into `league_table::clans`.
    double points = 0;              ///< no_reward, min_points_for_place_reward: the least points for a place reward.
    league_condition condition;     ///< current_league, next_league.
    extra_reward_list extra_reward; ///< extra_rewards.
    std::string reward_exp_value;   ///< extra_rewards: the threshold, as the settings write it.
    bool gray = false;              ///< min_points_for_place_reward: below the clans in no group.
    std::int64_t start_range = 0;   ///< separate_state_position_line.
    std::int64_t end_range = 0;
};

/// A stretch of the sorted clans, by position from 1, both ends included.
struct clan_range {
    std::int64_t _begin = 0;
    std::int64_t _end = 0;

    bool operator==(const clan_range&) const = default;
};

/// What the table shows of one group top.
struct league_table {
    std::vector<league_clan> clans; ///< Sorted: more points first.
    std::vector<league_row> all_top_list;
    league_condition current_league_condition;
    league_condition next_league_condition;
    next_league_competition own_next_league = next_league_competition::prev_league;
    /// The own clan's id, when it stands in the group.
    std::optional<std::string> own_neighborhood_id;

    const league_clan* clan_of(const league_row& row) const
    {
        return row.type_line == league_row_kind::user_info && row.clan < clans.size() ? &clans[row.clan] : nullptr;
    }
};

/// Builds the rows of a group top in a league, for the own clan's id. Settings that lack the league's conditions or
/// its reward groups give no rows, and a log line.
league_table top_data_sort(const group_top& top, std::int64_t league, const std::string& own_neighborhood_id);

/// The league's extra rewards by threshold, as text; empty when the settings give none.
std::vector<std::pair<std::string, extra_reward_list>> extra_rewards_of(json_view state_settings, std::int64_t league);

/// The settings list's entry of a league, which stands at league + 1 counted from 1.
json_view league_entry(json_view list, std::int64_t league);

/// How the last league collapses the long stretches of its blocks.
namespace combined_range_logic {

/// The length of a block's first and last stretches, and the reach of the stretches around the own clan and the lines.
constexpr std::int64_t range_length = 5;
/// The candidate stretches of a block are merged from the first two on, then each next one, from the third.
constexpr std::size_t first_range_idx = 1;
constexpr std::size_t second_range_idx = 2;
constexpr std::size_t start_remining_range_idx = 3;
/// Reward groups up to this index are listed in full.
constexpr int max_group_idx_show_all_state = 5;

constexpr bool is_active(std::int64_t league)
{
    return league == last_league;
}

} // namespace combined_range_logic

/// Merges candidate stretches in order: each that overlaps or touches the last one so far grows it.
std::vector<clan_range> combine_nearest_range(const std::vector<clan_range>& prepare_range);

} // namespace city::clans_competitions
