/*
 * Merges two threshold markers into the list of players without building a merged list. The
 * constructor counts the players that reach each threshold and keeps only the marker positions,
 * from which at() works out any row. The list has to be sorted by falling rating, or the markers
 * will not part the players.
 */
#include "transport/railway_competition/race_rows.h"

namespace city::transport {

race_rows::race_rows(const std::vector<competitions::top_list_row>& list, std::string_view owner_uid,
    amount points_progress_reward, amount min_points_for_reward)
    : m_player_count(static_cast<int>(list.size()))
{
    for (int index = 0; const competitions::top_list_row& player : list) {
        m_progress_position += player.rating >= points_progress_reward;
        m_min_points_position += player.rating >= min_points_for_reward;
        min_passengers = index == 0 ? player.rating : std::min(min_passengers, player.rating);
        max_passengers = index == 0 ? player.rating : std::max(max_passengers, player.rating);
        if (player.uid == owner_uid) {
            owner_rating = player.rating;
            start_rating = player.old_rating;
            // Each threshold that the player misses puts one marker above the row. With ratings
            // 900, 500, 100 and thresholds 600 and 200, the markers take rows 2 and 4 and the last
            // player row 5.
            owner_row = index + 1 + (player.rating < points_progress_reward) + (player.rating < min_points_for_reward);
            is_animated = player.old_rating != player.rating;
        }
        ++index;
    }
    // The higher threshold's marker comes first; on equal ones the progress marker does.
    if (points_progress_reward >= min_points_for_reward)
        ++m_min_points_position;
    else
        ++m_progress_position;
}

race_rows::row race_rows::at(int position) const
{
    if (position == m_progress_position)
        return {kind::progress_marker};
    if (position == m_min_points_position)
        return {kind::min_points_marker};
    // Undoes that shift: row 5 has two markers above it, so the list index is 5 - 1 - 2 = 2. The
    // position is not checked against count().
    const int markers_above = (m_progress_position < position) + (m_min_points_position < position);
    return {kind::player, position - 1 - markers_above};
}

} // namespace city::transport
