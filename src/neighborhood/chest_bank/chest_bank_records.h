#pragma once

#include "support/json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The clan's shared chest: chests that fill with the members' chest points through reward levels, kept in the
/// country's node "neighborhood_chests".
namespace city::chest_bank {

/// A chest is named by its number as decimal text everywhere; this is the number of none.
constexpr std::string_view no_chest = "-1";

/// One entry of a reward level: item type name to quantity, as a rule one pair.
using chest_reward = item_amounts;
/// A merged list of rewards: one single-pair entry per type, in the order each type first appeared.
using reward_list = std::vector<chest_reward>;

/// A reward level of a chest: the points at which it is reached and what it gives.
struct chest_level_entry {
    double exp = 0;
    std::vector<chest_reward> rewards;

    bool operator==(const chest_level_entry&) const = default;
};

/// The part of a chest's settings that is read: its reward levels, keyed by threshold as sent.
struct chest_settings {
    name_map<std::vector<chest_reward>> rewards;
    /// Built from `rewards` when read: one entry per threshold, ascending, parallel to `levels_list`.
    std::vector<chest_level_entry> formated_rewards;

    bool operator==(const chest_settings&) const = default;
};

/// A chest, as the server describes it. Dates are milliseconds from the server time of the state that carried them.
struct chest_info {
    std::optional<double> start_date;
    std::optional<double> end_date;
    std::optional<chest_settings> settings;
    // Added when read.
    std::optional<double> start_timestamp;          ///< Server seconds.
    std::optional<double> end_timestamp;            ///< Server seconds.
    std::optional<std::vector<double>> levels_list; ///< The thresholds, ascending; their count is the max level.

    bool operator==(const chest_info&) const = default;
};

/// The player's part in one chest.
struct chest_data {
    std::optional<std::string> neighborhood_id; ///< The clan whose chest it is, as decimal text.
    std::optional<double> user_points;
    std::optional<double> total_points;
    std::optional<bool> enabled;
    json_value other; ///< The members that are not read, written back as they came.

    bool operator==(const chest_data&) const = default;
};

/// The chest bank's configuration; seconds.
struct chest_config {
    std::optional<double> timer_before;       ///< How long before its start a chest is shown.
    std::optional<double> auto_complete_time; ///< How long after its end a chest stays; then it is taken by itself.
    json_value other;

    bool operator==(const chest_config&) const = default;
};

using chest_map = name_map<chest_info>;
using chest_data_map = name_map<chest_data>;

/// What one parse of the node gives.
struct chests_data {
    std::optional<chest_map> chests;
    std::optional<chest_data_map> data;
    std::optional<chest_config> config;
    bool full = false; ///< The node carries the whole chest bank, not only the clan's latest total.
    std::optional<std::string> nd_chest_number;
    std::optional<std::string> neighborhood_id;
    std::optional<std::string> total_points; ///< Decimal text, as sent.

    bool operator==(const chests_data&) const = default;
};

/// A member's part in a chest, as the member list tells it.
struct chest_user {
    bool active = false;
    double points = 0;

    bool operator==(const chest_user&) const = default;
};

/// The server's member list of one chest.
struct user_list_data {
    std::optional<double> nd_chest_number;
    std::optional<double> neighborhood_id;
    std::optional<double> total_points;
    std::optional<double> expire;      ///< Milliseconds of validity from arrival.
    std::optional<double> expire_date; ///< Server seconds; -1 once marked stale.
    std::optional<name_map<chest_user>> users;
    std::optional<std::string> error; ///< "No data" in place of a list.

    bool operator==(const user_list_data&) const = default;
};

/// The own clan's id, as the manager takes it from the neighborhood manager; absent without a clan.
using clan_id = std::optional<std::string>;

/// What a caller of the member list hears. Each is optional.
struct user_list_callbacks {
    std::function<void(const user_list_data& list)> success_callback;
    callback error_callback;
    callback no_user_list_callback;
};

} // namespace city::chest_bank
