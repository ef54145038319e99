/*
 * Answers the competition windows' questions about ranks and league rewards. The league functions
 * pass the military configuration to the shared reward code, while rank_chevrons picks a strap
 * image from a rank list that it loads on first use.
 */
#include "military/competition/military_competition_util.h"

#include "competitions/competition_utils.h"
#include "competitions/rewards/reward_cell.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_config.h"
#include "engine/military/military_ranks.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"

namespace city::military::military_competition_util {

void rank_chevrons::fill_rank_vector()
{
    m_ranks = rank_list(get_rank_quests());
}

std::string rank_chevrons::get_chevron_image(std::optional<amount> military_points)
{
    // An empty list is read again at the next call, so ranks that become available later are still
    // picked up.
    if (m_ranks.get_count_ranks() == 0)
        fill_rank_vector();
    // Unknown points give no image, unlike 0 points, which fall back to the first rank when no
    // rank holds them.
    if (!military_points)
        return "";

    // The ranks are not sorted here. Of several that fit the later wins, but the open-ended last only by default.
    const int last = m_ranks.get_count_ranks();
    // Positions count from 1. With 5 ranks the order of the search is 4, 3, 2, 1 and then 5.
    for (int position = last - 1; position >= 1; --position)
        if (m_ranks.holds(position, *military_points))
            return m_ranks.get_strap_image_name(position);
    if (m_ranks.holds(last, *military_points))
        return m_ranks.get_strap_image_name(last);
    return *military_points == 0 ? m_ranks.get_strap_image_name(1) : "";
}

const competition_league_item* find_league(int league)
{
    return competitions::league_rewards::find_league(get_military_competition_config(), league);
}

std::vector<vorn_reward_item> get_progress_reward(int league)
{
    return competitions::league_rewards::get_progress_reward(get_military_competition_config(), league);
}

amount get_points_progress_reward(int league)
{
    const competition_league_item* item = find_league(league);
    return item ? item->get_points_progress_reward() : 0;
}

amount get_min_points_for_reward(int league)
{
    const competition_league_item* item = find_league(league);
    // A league that is not configured and a league without a minimum both give 0.
    return item ? item->min_points_for_reward.value_or(0) : 0;
}

place_reward get_win_reward_vector(int league, int place)
{
    return competitions::league_rewards::get_win_reward_vector(get_military_competition_config(), league, place);
}

} // namespace city::military::military_competition_util
