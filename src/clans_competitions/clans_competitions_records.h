#pragma once

#include "neighborhood/records/neighborhood_records.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "support/json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The records of the clan competitions: what the server's document says, and what the tops hold.
namespace city::clans_competitions {

/// The document of the state's node "competitions_of_neighborhoods", held whole: every key that the server sends
/// is written back. All object keys are decimal text (competition and season numbers, clan ids, thresholds).
using competitions_data = json_value;

/// A competition's `state`.
enum competition_state : int { state_running = 0, state_calculated = 1 };

/// One competition, as the windows and the button read it.
struct competition_info {
    std::string cn_number;
    std::optional<double> end_date; ///< Absolute server seconds.
    std::optional<std::int64_t> cn_group;
    std::string neighborhood_id; ///< Always the own clan.
    std::optional<double> rating_exp;
    std::optional<std::int64_t> cn_league; ///< Counted from 0.
    std::optional<std::int64_t> state;

    bool operator==(const competition_info&) const = default;
};

/// The current season, by its place in the seasons configuration.
struct season_info {
    int season_num = 0; ///< Counted from 1.
    std::int64_t start_cn_number = 0;
    /// Both absent when the active competition lies beyond every configured season.
    std::optional<std::int64_t> current_cn_number;
    std::optional<std::int64_t> end_cn_number;

    bool operator==(const season_info&) const = default;
};

/// The player's own part in a competition (an entry of `user_datas`).
struct own_participant_info {
    std::optional<std::int64_t> cn_number;
    double rating_exp = 0;
    bool rewarded = false;
    bool extra_rewarded = false;
};

/// A member's standing in the running competition.
using neighborhood::participant_info;

/// An item released by a threshold of the running competition.
struct extra_reward {
    std::string item_name;
    amount quantity = 0;
    double exp = 0; ///< The threshold.

    bool operator==(const extra_reward&) const = default;
};

/// A row of the group top.
struct group_top_row {
    std::string neighborhood_id;
    std::string name;
    std::optional<neighborhood::emblem_info> emblem;
    double rating_exp = 0;
    /// Set by a local gain: the own clan's move (negative: rows gained), 1 on each clan that it passed.
    std::optional<int> row_diff;

    bool operator==(const group_top_row&) const = default;
};

/// The clans of the own clan's group in the active competition, as the server pages them.
struct group_top {
    std::optional<std::vector<group_top_row>> top_list;
    bool has_many = false;
    std::optional<double> expire;      ///< Seconds of validity, as sent.
    std::optional<double> expire_date; ///< Absolute server seconds.
    json_value state_settings;         ///< The league settings, passed on as sent.

    bool empty() const { return !top_list && !expire_date && !state_settings.view(); }
    bool operator==(const group_top&) const = default;
};

/// A clan in the world or season top file.
struct world_top_row {
    std::string id;
    std::string name;
    std::optional<neighborhood::emblem_info> emblem;
    double rating_score = 0;
    std::int64_t rating_place = 0; ///< 1 is the best.
    double place_diff = 0;         ///< Below 0 the clan climbed.
};

/// The world top or a season top: one set of rows, by place and by clan id.
struct world_top {
    std::map<std::int64_t, world_top_row> by_place;
    name_map<world_top_row> by_id;
};

/// A clan next to another in a top.
struct top_neighbour {
    std::string id;
    std::int64_t rating_place = 0;
};

/// A clan's place in the world or a season top, with the clans around it.
struct top_place {
    std::string neighborhood_id;
    std::int64_t rating_place = 0;
    double rating_score = 0;
    std::vector<top_neighbour> next_neighborhoods;     ///< Above it, nearest first.
    std::vector<top_neighbour> previous_neighborhoods; ///< Below it, nearest first.
};

/// What a window waiting for a top gives the getters. The answer may come after the window has gone: guard them.
template <class Top>
struct top_callbacks {
    std::function<void(const Top& top)> success_callback;
    callback error_callback;
};

/// The same for a clan's place; the season place may answer with nothing.
struct place_callbacks {
    std::function<void(const std::optional<top_place>& place)> success_callback;
    callback error_callback;
    callback no_top_place_callback;
};

/// A flag name to its value; whole-number flags hold numbers, others pass as the server sent them.
using client_flags = name_map<json_value>;
/// A clan id to the player's flags in it.
using client_flags_list = name_map<client_flags>;

/// Calls a callback that the caller was free to leave out.
template <class Function, class... Args>
void call_if_set(const Function& fn, const Args&... args)
{
    if (fn)
        fn(args...);
}

/// A number as the document's keys write it.
std::string key_of(double number);

} // namespace city::clans_competitions
