#pragma once

#include "engine/ui/widget.h"

namespace city::military {

/// The points at which each rank begins, lowest first.
std::vector<amount> get_rank_thresholds();

/// Fills "total_coins_progress_bar" and "progress_label" with the way to the next rank. With none ahead the bar is
/// full.
void draw_rank_progress(const widget& parent, amount points, const std::vector<amount>& thresholds);

} // namespace city::military
