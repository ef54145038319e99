#include "military/orders/rank_progress.h"

#include "engine/military/military_config.h"
#include "engine/military/military_ranks.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::military {
namespace {

amount start_of_rank(int level, const std::vector<amount>& thresholds)
{
    const amount* points = element_at(thresholds, level - 1);
    return points ? *points : 0;
}

} // namespace

std::vector<amount> get_rank_thresholds()
{
    return keys_of(get_military_levels_config().military_levels);
}

void draw_rank_progress(const widget& parent, amount points, const std::vector<amount>& thresholds)
{
    const int level = get_level_by_points(points);
    const amount upper = start_of_rank(level + 1, thresholds);
    const bool is_top_rank = upper == 0;
    const amount lower = is_top_rank ? 0 : start_of_rank(level, thresholds);

    parent.child("total_coins_progress_bar")
        .set_range(0, static_cast<double>(is_top_rank ? points : upper - lower))
        .set_pos(static_cast<double>(points - lower));
    parent.child("progress_label").set_caption(is_top_rank ? to_text(points) : fmt::format("{}/{}", points, upper));
}

} // namespace city::military
