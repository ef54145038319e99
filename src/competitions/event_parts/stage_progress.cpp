/*
 * Turns a build line into a points target and draws points against it. get_stage_progress walks
 * the line, adding up material counts until it meets the stage's type; its two results serve
 * set_progress as the target and the stage number, beside the points themselves.
 */
#include "competitions/event_parts/stage_progress.h"

#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"

namespace city::event_parts {

amount get_required_material_count(const object_info& stage)
{
    amount count = 0;
    for (const auto& [material, quantity] : stage.materials)
        count += quantity;
    return count;
}

stage_progress get_stage_progress(const object_info& stage)
{
    stage_progress progress;
    const auto line = framework().object_factory().get_build_line_object_info(stage.type_name);
    // For stages that need 10, 20 and 30, the second gives number 2 and 10 + 20 = 30 points; the
    // third gives number 3 and still 30. A type outside the line runs the loop to its end, so the
    // number stays 0 while the sum is kept.
    for (std::size_t position = 1; position <= line.size(); ++position) {
        const object_info& step = *line[position - 1];
        // The last stage needs nothing more.
        if (position < line.size())
            progress.points_for_next_stage += get_required_material_count(step);
        if (step.type_name == stage.type_name) {
            progress.stage_number = static_cast<int>(position);
            break;
        }
    }
    return progress;
}

void set_progress(const widget& progress, amount points, amount points_for_next_stage, int stage_number,
    std::string_view stage_label_tag)
{
    // Raising the target keeps the bar's position inside its range and makes the equality below
    // hold for 120 points of 100 too.
    points_for_next_stage = std::max(points_for_next_stage, points);
    progress.find_child("progress_bar")
        .set_range(0, static_cast<double>(points_for_next_stage))
        .set_pos(static_cast<double>(points));
    progress.find_child(stage_label_tag).set_caption(to_text(stage_number)).raise();
    const format_service& formats = framework().formats();
    const std::string compact = formats.format_digit_compact(points, false, true);
    progress.find_child("progress_label")
        .set_caption(points == points_for_next_stage
                ? compact
                : replace_fields(tr("*CityChristmasTreeProgressLabel", "{value1}/{value2}"),
                      {{"value1", compact},
                          {"value2", formats.format_digit_compact(points_for_next_stage, false, true)}}));
}

} // namespace city::event_parts
