#pragma once

#include "engine/ui/widget.h"
#include "military/ranks/rank_list.h"

#include <optional>

namespace city::military {

/// The row of the ranks window: a cell for each rank and a closing one, with one progress line running through them.
/// Each cell holds two halves of the line, which meet at its rank's mark.
class rank_cells {
public:
    rank_cells() = default;
    rank_cells(rank_list ranks, amount points);

    int get_count_ranks() const { return m_ranks.get_count_ranks(); }
    std::optional<int> user_rank_pos() const { return m_user_rank_pos; }

    widget create_cell(const widget& list, int position, const rectangle& rect) const;

private:
    enum class rank_status { past = 1, current = 2, ahead = 3 }; ///< Also the number of its icon.
    enum class stretch_half { first, second };

    rank_status status_of(int position) const;
    bool is_beyond_last_rank() const;
    /// Of the stretch from this rank to the next.
    bool is_past_midpoint(int position) const;

    void fill_rank_cell(const widget& cell, int position) const;
    void fill_line_ends(const widget& cell, int position) const;
    void show_current(const widget& cell, int position) const;
    void show_ahead(const widget& cell, int position) const;
    void fill_part_progress(const widget& fill, int from_position, stretch_half half) const;
    void fill_last_cell(const widget& cell) const;

    rank_list m_ranks;
    amount m_points = 0;
    std::optional<int> m_user_rank_pos;
};

} // namespace city::military
