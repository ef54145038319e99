/*
 * Stores the ranks in the order given and finds the one that a number of points has reached, with
 * positions counted from 1 and turned into indexes in one place.
 */
#include "military/ranks/rank_list.h"

#include "engine/military/military_ranks.h"
#include "engine/platform/strings.h"
#include "support/containers.h"

namespace city::military {

rank_list::rank_list(const std::vector<const vorn_quest*>& rank_quests)
{
    for (const vorn_quest* quest : rank_quests)
        m_rank_vector.push_back({get_client_string(fmt::format("badge_military_level{}", get_count_ranks() + 1)),
            quest->image, quest->facet<military_rank>().military_points});
}

int rank_list::get_count_ranks() const
{
    return count_of(m_rank_vector);
}

bool rank_list::holds(int position, amount points) const
{
    // The last rank has no upper bound: the position after it reads as 0 points and would fail the
    // comparison. With ranks at 0, 100 and 300, 150 points give position 2 and 300 give 3.
    return points >= get_achieve_points_value(position) &&
        (position == get_count_ranks() || points < get_achieve_points_value(position + 1));
}

std::optional<int> rank_list::get_rank_pos_by_points_val(amount points) const
{
    for (int position = 1; position <= get_count_ranks(); ++position)
        if (holds(position, points))
            return position;
    return std::nullopt;
}

rank_record rank_list::at(int position) const
{
    const rank_record* rank = element_at(m_rank_vector, position - 1);
    return rank ? *rank : rank_record();
}

} // namespace city::military
