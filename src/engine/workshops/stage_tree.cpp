/*
 * Derives a tree's stage from quests instead of storing it: the object's info names an
 * achievement, and the stage is the number of its quests that are ready or completed. Textures
 * come by index from the configured list or from a built name, and drawing changes are passed on
 * to the platform's effects.
 */
#include "engine/workshops/stage_tree.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/effects.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/object_classes.h"
#include "support/containers.h"

namespace city {

stage_tree_info::stage_tree_info(json_view source)
    : stages_achievement(source["stages_achievement"].text()), stage_textures(source["stage_textures"].texts())
{
}

std::vector<const vorn_quest*> city_stage_tree_base::get_stages_achievements() const
{
    const vorn_achievement* stages =
        framework().quests_processor().get_achivement(info().facet<stage_tree_info>().stages_achievement);
    // An unknown achievement gives an empty list, and thereby stage 0.
    return stages ? stages->quests_list : std::vector<const vorn_quest*>{};
}

int city_stage_tree_base::current_stage() const
{
    // The order of the quests does not matter: with the first and third of four done, the stage is
    // 2.
    const auto stages = get_stages_achievements();
    return static_cast<int>(
        std::ranges::count_if(stages, [](const vorn_quest* stage) { return stage->quest_ready || stage->completed; }));
}

std::string city_stage_tree_base::get_texture_name_by_progress_index(int index) const
{
    const auto& textures = info().facet<stage_tree_info>().stage_textures;
    // With two configured textures, index 1 gives the second; index 2 falls through to the image
    // path followed by "_2".
    if (const std::string* texture = index >= 0 ? element_at(textures, static_cast<std::size_t>(index)) : nullptr)
        return *texture;
    return fmt::format("{}_{}", info().image_path, index);
}

void city_stage_tree_base::reload_textures() const
{
    effects().reload_textures(native());
}

void city_stage_tree_base::set_drawing_enabled(std::string_view name, bool enabled) const
{
    if (native().is_drawing_enabled(name) == enabled)
        return;
    native().set_drawing_enabled(name, enabled);
    effects().set_drawing_enabled(native(), name, enabled);
}

void register_stage_tree(engine& host)
{
    host.object_classes().add_kind<city_stage_tree_base>(stage_tree_kind, "vorn_building_base");
}

} // namespace city
