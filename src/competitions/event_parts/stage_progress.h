#pragma once

#include "engine/ui/widget.h"

#include <string_view>

namespace city {
struct object_info;
} // namespace city

namespace city::event_parts {

/// Where an event building built in stages stands: its stage's number in its build line (0 when its type is not in
/// it), and the points that bring the next stage: the materials of every stage up to its own, the last stage's left
/// out.
struct stage_progress {
    int stage_number = 0;
    amount points_for_next_stage = 0;
};
stage_progress get_stage_progress(const object_info& stage);

/// All that the stage's upgrade takes.
amount get_required_material_count(const object_info& stage);

/// The points against that target in a `progress_bar`, the stage's `stage_label` (tagged as given) and the
/// `progress_label`: the points alone once they reach the target, which they raise when they pass it.
void set_progress(const widget& progress, amount points, amount points_for_next_stage, int stage_number,
    std::string_view stage_label_tag = "stage_label");

} // namespace city::event_parts
