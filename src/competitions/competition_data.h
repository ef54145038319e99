#pragma once

#include "engine/competitions/competition_standing.h"
#include "support/code_place.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace city {
struct vorn_quest;
template <class T>
class kept_record;
} // namespace city

namespace city::competitions {

constexpr std::string_view military_competition_type = "military_competition";
constexpr std::string_view railway_competition_type = "railway_competition";
constexpr std::string_view factories_competition_type = "factories_competition";
constexpr std::string_view neighborhood_competition_type = "neighborhood_competition";

/// One player of a top.
struct top_list_row {
    explicit top_list_row(json_view source);

    std::string uid;
    amount rating = 0;
    amount old_rating = 0; ///< Where the animation of the row's progress starts.
    int place = 0;         ///< As the server computed it; local points never change it.
    struct rank_diff {
        int g_place = 0; ///< Above 0 the player lost places, below 0 gained some.

        bool operator==(const rank_diff&) const = default;
    } rank_diffs;
    std::optional<amount> military_points;
    std::string f_name;
    std::string l_name;
    std::string c_name;
    std::string avatar_url;
    std::string missions; ///< Ids, separated by commas.
    std::string region;
    std::string country_name;
    std::string rating_update;

    bool operator==(const top_list_row&) const = default;
};

struct competition_top_reply {
    std::vector<top_list_row> list; ///< Highest rating first.
    std::string expire;
    std::string competition_id;

    bool operator==(const competition_top_reply&) const = default;
};

struct competition_entry : competition_standing {
    std::string uid;
    std::int64_t end_date_time = 0;

    bool operator==(const competition_entry&) const = default;
};

/// The player's standing in a slot's current competition.
struct competition_owner : competition_standing {
    std::string uid;
    /// The own row of the top, from 1. It may be -1 or stale: read it through `competition_data::row_at`.
    int rating_id = -1;

    bool operator==(const competition_owner&) const = default;
};

/// What a competition slot holds: the player's standing in the slot's competitions and the top of the current one.
struct competition_data {
    /// The row at a position counted from 1; null without a top or such a row.
    const top_list_row* row_at(int position) const;
    top_list_row* row_at(int position);
    /// The row with the player's user id, or null.
    const top_list_row* find_own_row() const;
    top_list_row* find_own_row();
    /// The first entry with that id: in constant time when `index_entries` has seen it where it stands.
    const competition_entry* find_entry(std::int64_t competition_id) const;
    /// Run when `owner_array` has changed its members or their order.
    void index_entries();

    /// Orders the top by rating and points `owner.rating_id` at the own row, if there is one.
    void sort_top();
    /// After the rating of the own row has changed in a sorted top: moves the row to where `sort_top` would put it,
    /// and points `owner.rating_id` at it.
    void place_own_row(top_list_row& own);
    /// After the player rose from `old_rating_id`: every row that was passed has lost a place.
    void mark_passed_rows(int old_rating_id);

    bool operator==(const competition_data&) const = default;

    std::string competition_type;
    competition_owner owner;
    std::vector<competition_entry> owner_array; ///< Every competition of the slot, the latest to end first.

    std::optional<competition_top_reply> top;
    bool post_request_sent = false;
    int top_window_viewed = 0;
    amount self_points = 0; ///< The player's points at the last view of the top.
    bool show_owner_in_top = true;

    amount points_progress_reward = 0;
    amount min_points_for_reward = 0;
    std::vector<const vorn_quest*> progress_quests; ///< Of the clan slots only.

private:
    /// Where each entry stands, as `index_entries` last saw it: no part of what the record holds.
    struct entry_index {
        std::unordered_map<std::int64_t, std::size_t> positions;

        bool operator==(const entry_index&) const { return true; }
    };
    entry_index m_entry_positions;
};

/// A competition slot's record, declared to the journal: windows share it with the manager and see top replies and
/// local points in it at once. Reads are free; every write goes through `write`, so that a refused command takes back
/// what it changed there, beneath what answers brought since. A parse of the game state gives the slot a new record:
/// one that is held no longer follows its slot.
class competition_slot {
public:
    competition_slot() = default;
    competition_slot(std::nullptr_t) {}

    explicit operator bool() const { return m_record != nullptr; }
    const competition_data& operator*() const;
    const competition_data* operator->() const { return &**this; }
    /// The record to change; see `kept_record::write`.
    competition_data& write(code_place where = {}) const;

    friend bool operator==(const competition_slot&, const competition_slot&) = default;

private:
    friend competition_slot make_competition_slot(competition_data first);

    std::shared_ptr<kept_record<competition_data>> m_record;
};

/// Null for an empty slot.
/// A new record, which no one holds yet.
competition_slot make_competition_slot(competition_data first);
competition_slot create_competition_data(std::string_view competition_type, std::string owner_uid);

/// The location event that is running, and the competition that goes with it.
struct competition_link_quest_data {
    std::optional<std::int64_t> active_main_event_id;
    std::optional<std::int64_t> active_competition_event_id;
    bool loaded = false; ///< The contest slot has held that competition.
};

} // namespace city::competitions
