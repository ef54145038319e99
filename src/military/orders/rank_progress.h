#pragma once

#include "engine/ui/widget.h"

#include <string_view>
#include <vector>

namespace city::military {

/// The points at which each rank begins, lowest first.
std::vector<amount> get_rank_thresholds();

/// The range of "total_coins_progress_bar", from 0.
void set_rank_progress_max(const widget& parent, amount max);
/// The bar's position and "progress_label".
void set_rank_progress_curr(const widget& parent, amount position, std::string_view caption);

/// Fills "total_coins_progress_bar" and "progress_label" with the way to the next rank. With none ahead the bar is
/// full.
void draw_rank_progress(const widget& parent, amount points, const std::vector<amount>& thresholds);

} // namespace city::military
