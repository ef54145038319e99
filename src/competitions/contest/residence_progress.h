#pragma once

#include "engine/ui/widget.h"

namespace city {
class game_object;
struct object_info;
} // namespace city

namespace city::competitions::contest {

/// The residence's stage progress in the contest's points: its `image`, `progress_bar`, `stage_label` and
/// `progress_label`.
void initialize_progress_widget(const widget& progress, const game_object& residence);

} // namespace city::competitions::contest
