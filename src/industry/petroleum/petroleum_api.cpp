/*
 * Works out how far the pumping station and the pipeline are built and how fast they pump
 * together, and leads the player to the part that needs work. Stages are read from quest tags,
 * while the pipeline's parts, completeness and throughput come from field_ways under one way name.
 * The functions that lead the player end in focus_object, which closes the modal windows before it
 * moves the map.
 */
#include "industry/petroleum/petroleum_api.h"

#include "engine/engine.h"
#include "engine/industry/petroleum.h"
#include "engine/model/field.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city::industry {
namespace {

constexpr std::string_view pipeline_way = "pipeline";

/// The stage of the tag listed last that matches one of the stage tags; none without a match.
std::optional<int> stage_by_tags(const object_info& info, const std::array<std::string_view, 3>& stage_tags)
{
    // A later tag overwrites an earlier match, whatever its stage: the tags pipe_stage3,
    // pipe_stage1 in that order give 1.
    std::optional<int> stage;
    for (const std::string& tag : info.quest_tags)
        for (std::size_t index = 0; index < stage_tags.size(); ++index)
            if (tag == stage_tags[index])
                stage = static_cast<int>(index) + 1;
    return stage;
}

std::string stage_text(const object_info& info)
{
    // A progress of 0 gives "stage0", the form in which build_pipeline receives the stage to look
    // for.
    return fmt::format("stage{}", info.progress);
}

} // namespace

const std::array<std::string_view, 3> petroleum_pumping_station_stage_quest_tag_vector = {
    "pumping_station_stage1", "pumping_station_stage2", "pumping_station_stage3"};
const std::array<std::string_view, 3> pipeline_stage_quest_tag_vector = {"pipe_stage1", "pipe_stage2", "pipe_stage3"};

void petroleum_stages::get_petrolium_station_pipeline_stage(const game_object& station)
{
    const std::string& station_type = station.info().type_name;
    if (const std::optional<int> stage =
            stage_by_tags(station.info(), petroleum_pumping_station_stage_quest_tag_vector))
        pumping_object_current_stage = *stage;
    petroleum_pumping_station_stage_type_name_vector = get_build_line_type_info(station_type);

    std::vector<const object_info*> parts;
    // The way can list the station itself, which is left out by its type name so that it does not
    // count as a pipe.
    for (const object_info* part : field_ways::get_way_info(pipeline_way))
        if (part->type_name != station_type)
            parts.push_back(part);
    if (field_ways::is_complete_railroad_way(pipeline_way)) {
        // The weakest part decides: stages 3 and 2 with one untagged part give 2, as the untagged
        // 100 never lowers the minimum.
        for (const object_info* part : parts)
            low_pipeline_stage = std::min(low_pipeline_stage,
                stage_by_tags(*part, pipeline_stage_quest_tag_vector).value_or(untagged_pipeline_stage));
    } else {
        low_pipeline_stage = 0;
    }
    // The first part stands for the whole pipeline when its line of stage types is fetched.
    // Without parts the list stays as it was.
    if (!parts.empty())
        pipeline_stage_type_name_vector = get_build_line_type_info(parts.front()->type_name);
}

bool petroleum_stages::is_complete() const
{
    // Compared for equality, so a pipeline whose parts all lack a stage tag, with its lowest stage
    // at 100, does not count as complete.
    return pumping_object_current_stage == petroleum_stage_count && low_pipeline_stage == petroleum_stage_count;
}

void improve_pipeline(std::string_view quest_tag)
{
    // Only the first fitting part is shown. The search by tag below runs when no part both lacks
    // the tag and can be improved.
    for (const game_object* part : field_ways::get_way_objects(pipeline_way))
        if (!part->info().has_quest_tag(quest_tag) && is_can_be_improved(*part))
            return focus_object(*part);
    if (const game_object* waited = find_notcomplete_object_on_field_by_quest_tag(quest_tag))
        focus_object(*waited);
}

void build_pipeline(std::string_view stage)
{
    for (const game_object* part : field_ways::get_way_objects(pipeline_way))
        if (stage_text(part->info()) == stage && is_can_be_improved(*part))
            return focus_object(*part);
}

double get_pumping_throughput(const game_object& station)
{
    const auto rate_of = [](std::string_view text) { return to_number(text).value_or(0); };
    // With 0.5 for the station and 0.2 for the pipeline the result is 0.2. A text that is no
    // number counts as 0 and thereby pulls the result down to 0.
    return std::min(rate_of(station.info().facet<pumping_info>().throughput),
        rate_of(field_ways::get_way_throughput(pipeline_way)));
}

game_object* get_petroleum_pumping_station()
{
    return field().find_object_by_quest_tag("pumping_station_buildsite");
}

game_object* get_petroleum_drilling_station()
{
    return field().find_object_by_quest_tag("drilling_station");
}

void focus_object(const game_object& object)
{
    framework().windows().close_all_modals();
    framework().scene_view().focus_on_object(object, true);
}

} // namespace city::industry
