#pragma once

#include "competitions/competition_data.h"

#include <string_view>
#include <vector>

namespace city::transport {

/// The rows of the race: every player of the top, and two marker rows at the league's thresholds, each below the
/// players that reach it. Rows count from 1.
class race_rows {
public:
    enum class kind { player, progress_marker, min_points_marker };
    struct row {
        kind is = kind::player;
        int list_index = 0; ///< Of a player's row, from 0.
    };

    race_rows(const std::vector<competitions::top_list_row>& list, std::string_view owner_uid,
        amount points_progress_reward, amount min_points_for_reward);

    int count() const { return m_player_count + 2; }
    row at(int position) const;

    int points_progress_reward_position() const { return m_progress_position; }
    int min_points_for_reward_position() const { return m_min_points_position; }

    amount min_passengers = 0;
    amount max_passengers = 0;
    // The player's own row; all 0 when the player is not listed.
    amount owner_rating = 0;
    amount start_rating = 0; ///< Where the player's train starts.
    int owner_row = 0;
    bool is_animated = false;

private:
    int m_player_count = 0;
    int m_progress_position = 1;
    int m_min_points_position = 1;
};

} // namespace city::transport
