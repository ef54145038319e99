/*
 * Draws the way from the current rank to the next. draw_rank_progress works out the range and
 * position, and the two setters write them to the widgets.
 */
#include "military/orders/rank_progress.h"

#include "engine/military/military_config.h"
#include "engine/military/military_ranks.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::military {
namespace {

amount start_of_rank(int level, const std::vector<amount>& thresholds)
{
    // Levels count from 1 and the list from 0. A level without an entry gives 0, which
    // draw_rank_progress takes as no next rank.
    const amount* points = element_at(thresholds, level - 1);
    return points ? *points : 0;
}

} // namespace

std::vector<amount> get_rank_thresholds()
{
    return keys_of(get_military_levels_config().military_levels);
}

void set_rank_progress_max(const widget& parent, amount max)
{
    parent.child("total_coins_progress_bar").set_range(0, static_cast<double>(max));
}

void set_rank_progress_curr(const widget& parent, amount position, std::string_view caption)
{
    parent.child("total_coins_progress_bar").set_pos(static_cast<double>(position));
    parent.child("progress_label").set_caption(caption);
}

void draw_rank_progress(const widget& parent, amount points, const std::vector<amount>& thresholds)
{
    const int level = get_level_by_points(points);
    const amount upper = start_of_rank(level + 1, thresholds);
    if (upper == 0) {
        set_rank_progress_max(parent, points);
        return set_rank_progress_curr(parent, points, to_text(points));
    }
    // With thresholds 0, 100, 300 and 150 points at level 2, the bar stands at 50 of 200 while the
    // caption reads 150/300.
    const amount lower = start_of_rank(level, thresholds);
    set_rank_progress_max(parent, upper - lower);
    set_rank_progress_curr(parent, points - lower, fmt::format("{}/{}", points, upper));
}

} // namespace city::military
