#pragma once

#include "competitions/competition_data.h"
#include "engine/ui/list.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace city {
struct competition_config;
}

namespace city::competitions {

/// The places that win a cup and a reward.
constexpr int prize_place_count = 3;

constexpr bool is_prize_place(int place)
{
    return place >= 1 && place <= prize_place_count;
}

/// What sets one competition's top table apart from the others.
struct top_table_look {
    std::string cell_layout;
    std::string log_prefix; ///< Such as "[lost_island_top_page:create_cell] ".
    std::function<const competition_config*()> config;
    std::function<std::string()> points_cup;         ///< The cup beside the points, with the device suffix.
    std::function<std::string(int place)> place_cup; ///< The cup of a prize place in the results.
    std::string try_get_progress_reward;             ///< The text under the line of the place prizes.
    bool cups_show_loading = false;                  ///< The cups wait for their textures with an indicator.
    std::function<void(const widget& part, const top_list_row& row)> decorate_row; ///< More on a player's line.
    std::function<void(const top_list_row& row)> visit; ///< The visit button of another player.
    bool has_progress_marker = true; ///< Without it only the marker of the place prizes stands between the rows.
    /// Centring on a row counts the row of the minimum points when it stands above, never the progress row.
    bool centres_past_min_points_row_only = false;
};

/// The players of a top, with two markers between them: the points that earn the progress reward, and those from
/// which a player competes for the places (or that one alone, as the look says). Rows and cells count from 1. A slot
/// whose top has not come has no rows.
class competition_top_table {
public:
    /// `is_final` tells whether the results have been calculated and the time is up.
    competition_top_table(top_table_look look, std::function<bool()> is_final)
        : m_look(std::move(look)), m_is_final(std::move(is_final))
    {
    }

    /// Takes the slot's rows and thresholds, and places the markers anew.
    void set_slot(competition_slot slot);
    /// Reads its rows from that slot from now on, with the markers where they were.
    void keep_rows_of(competition_slot slot) { m_slot = std::move(slot); }
    const competition_slot& slot() const { return m_slot; }

    list_delegate cells();
    /// No cells without a slot; else its rows and the two markers.
    int cell_count() const;
    /// From 1; a row below 1 scrolls to the top.
    void center_on_row(const list_widget& table, int row_index) const;
    /// The row with the player's own id, from the end; 0 without one.
    int find_own_row() const;
    void refresh_avatars(const widget& table) const;

    /// 0 for a table without that marker.
    int points_progress_reward_position() const { return m_points_progress_reward_position; }
    int min_points_for_reward_position() const { return m_min_points_for_reward_position; }

private:
    const std::vector<top_list_row>& rows() const;
    void set_progress_reward_position();
    int count_rows_reaching(amount rating) const;
    int row_of_cell(int position) const;
    int cell_of_row(int row_index) const;

    void fill_cell(const widget& cell, int position);
    void show_marker(const widget& cell, amount points) const;
    void fill_progress_marker(const widget& cell) const;
    void fill_main_prize_marker(const widget& cell) const;
    void fill_finished_row(const widget& cell, int row_index);
    void fill_running_row(const widget& cell, int row_index);
    void create_user_cell(const widget& part, int row_index);
    void show_cup(const widget& cup, const std::string& texture) const;

    top_table_look m_look;
    std::function<bool()> m_is_final;
    competition_slot m_slot;
    int m_points_progress_reward_position = 1;
    int m_min_points_for_reward_position = 1;
};

} // namespace city::competitions
