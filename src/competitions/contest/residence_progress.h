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
void set_progress(const widget& progress, amount points, amount points_for_next_stage, int stage_number);
/// All that the stage's upgrade takes.
amount get_required_material_count(const object_info& stage);

} // namespace city::competitions::contest
