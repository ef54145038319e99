#include "competitions/contest/residence_progress.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/contest/contest_utils.h"
#include "core/string_extensions.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"

namespace city::competitions::contest {

amount get_required_material_count(const object_info& stage)
{
    amount count = 0;
    for (const auto& [material, quantity] : stage.materials)
        count += quantity;
    return count;
}

void initialize_progress_widget(const widget& progress, const game_object& residence)
{
    const competition_slot slot = competition_scripting().get_factories_competition_data();
    const competition_info* record = slot ? competition_manager().get_competition(slot->owner.id) : nullptr;
    const amount points = record ? record->rating : 0;

    amount points_for_next_stage = 0;
    int stage_number = 0;
    const auto line = framework().object_factory().get_build_line_object_info(residence.info().type_name);
    for (std::size_t position = 1; position <= line.size(); ++position) {
        const object_info& stage = *line[position - 1];
        // The last stage needs nothing more.
        if (position < line.size())
            points_for_next_stage += get_required_material_count(stage);
        if (stage.type_name == residence.info().type_name) {
            stage_number = static_cast<int>(position);
            break;
        }
    }
    progress.find_child("image").set_texture_name(get_competition_icon("competition_progress_icon"));
    set_progress(progress, points, points_for_next_stage, stage_number);
}

void set_progress(const widget& progress, amount points, amount points_for_next_stage, int stage_number)
{
    points_for_next_stage = std::max(points_for_next_stage, points);
    progress.find_child("progress_bar")
        .set_range(0, static_cast<double>(points_for_next_stage))
        .set_pos(static_cast<double>(points));
    progress.find_child("stage_label").set_caption(to_text(stage_number)).raise();
    const format_service& formats = framework().formats();
    const std::string compact = formats.format_digit_compact(points, false, true);
    progress.find_child("progress_label")
        .set_caption(points == points_for_next_stage
                ? compact
                : replace_fields(tr("*CityChristmasTreeProgressLabel", "{value1}/{value2}"),
                      {{"value1", compact},
                          {"value2", formats.format_digit_compact(points_for_next_stage, false, true)}}));
}

} // namespace city::competitions::contest
