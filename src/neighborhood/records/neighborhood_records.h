#pragma once

#include "support/types.h"

#include <optional>
#include <string>

/// The records that the whole clan layer shares: a clan, its members and its emblem.
namespace city::neighborhood {

/// How players join a clan (its `access_type`).
enum neighborhood_types : int { public_ = 0, by_request = 1, private_ = 2 };
/// A member's `role`.
enum user_roles : int { member = 0, co_leader = 1, leader = 2 };

/// The clan's room, a field that all its members share.
constexpr int NEIGHBORHOOD_ROOM_ID = 200;

/// Background, border and symbol: each an index into the emblem model's element lists and a colour index.
struct emblem_info {
    int bg_index = 0;
    int bg_color = 0;
    int border_index = 0;
    int border_color = 0;
    int symbol_index = 0;
    int symbol_color = 0;

    bool operator==(const emblem_info&) const = default;
};

/// "bg", "border" and "symbol", each from an element's name to the time at which the clan received it.
using unique_emblems = name_map<name_map<double>>;
/// A competition or season number, as text, to points.
using points_by_number = name_map<double>;

/// A member of a clan, under their user id.
struct neighborhood_user {
    std::string id;
    int role = member;
    int level = 0;
    amount mr_this_week = 0;  ///< Material gifts sent this week.
    amount exp_this_week = 0; ///< Clan experience earned this week.
    points_by_number cn_info;
    std::optional<bool> active; ///< Absent or false shows the member as inactive.
    /// Only on a member that the clan's chat reported as joined.
    std::optional<std::string> first_name;
    std::optional<std::string> last_name;
    std::optional<std::string> city_name;
    std::optional<std::string> aliase;

    bool operator==(const neighborhood_user&) const = default;
};

/// A clan, in the one form that every source is brought to.
struct neighborhood_info {
    std::string id;
    std::string name;
    std::string description;
    int level = 0; ///< The player level needed to join; not the clan's own level, which follows from `exp`.
    int access_type = public_;
    int users_count = 0; ///< As the server counts them.
    amount mr_stat = 0;  ///< Material gifts made within the clan.
    amount exp = 0;
    amount exp_stat = 0; ///< Grows with every gain, also at the top level.
    std::optional<std::string> country;
    std::optional<double> cn_rating_score;
    std::optional<neighborhood::unique_emblems> unique_emblems;
    points_by_number cn_info;
    points_by_number cn_season_info;
    emblem_info emblem;
    name_map<neighborhood_user> users;
    bool has_friends = false;        ///< Some member is the player's friend.
    std::optional<bool> need_update; ///< The cache's mark of a record from a partial source.

    bool operator==(const neighborhood_info&) const = default;
};

/// The fields of a clan that a partial source brings: a merge changes only those present. The id is always there.
struct neighborhood_patch {
    std::string id;
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::optional<int> level;
    std::optional<int> access_type;
    std::optional<int> users_count;
    std::optional<amount> mr_stat;
    std::optional<amount> exp;
    std::optional<amount> exp_stat;
    std::optional<std::string> country;
    std::optional<double> cn_rating_score;
    std::optional<neighborhood::unique_emblems> unique_emblems;
    std::optional<points_by_number> cn_info;
    std::optional<points_by_number> cn_season_info;
    std::optional<emblem_info> emblem;
    /// True only: a merge never takes a false.
    std::optional<bool> has_friends;

    /// Every field of the record; `has_friends` only when it is true.
    static neighborhood_patch of(const neighborhood_info& record);
    /// The record that a patch of an unknown clan becomes: what it lacks takes the record's defaults.
    neighborhood_info to_record() const;
};

} // namespace city::neighborhood
