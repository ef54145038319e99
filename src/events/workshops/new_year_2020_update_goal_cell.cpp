#include "events/workshops/new_year_2020_update_goal_cell.h"

#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"

namespace city::new_year {
namespace {

constexpr std::string_view log_prefix = "[new_year_2020_update_goal_cell] ";

/// The achievement of the first type with the tag that names one; the search ends there even if it is not found.
const vorn_achievement* get_stage_achievement(std::string_view tag)
{
    for (const object_info* info : framework().object_factory().get_object_info_by_quest_tag(tag)) {
        const std::string& achievement = info->facet<stage_achievement_info>().stage_achievement;
        if (!achievement.empty())
            return framework().quests_processor().get_achivement(achievement);
    }
    return nullptr;
}

} // namespace

void new_year_2020_update_goal_cell::update_goal_cell() const
{
    const widget cell = view().get_parent();
    if (!cell)
        return errlog("{}cell is nil", log_prefix);
    const std::optional<std::int64_t> id = to_integer(quest_id);
    const vorn_quest* quest = id ? framework().quests_processor().get_quest_by(*id) : nullptr;
    if (!quest)
        return errlog("{}quest is nil", log_prefix);
    const vorn_quest_goal* goal = quest->get_goal(goal_index);
    if (!goal)
        return errlog("{}goal is nil", log_prefix);
    const vorn_achievement* achievement = get_stage_achievement(object_quest_tag);
    if (!achievement)
        return errlog("{}can't get stage achievement by quest_tag{}", log_prefix, object_quest_tag);

    // A stage goal holds the id of one of the achievement's quests as its count.
    amount reached = 0;
    amount needed_stage = 0;
    for (std::size_t position = 0; position < achievement->quests_list.size(); ++position) {
        const vorn_quest* stage = achievement->quests_list[position];
        if (stage->quest_ready || stage->completed)
            ++reached;
        if (stage->id == goal->count)
            needed_stage = static_cast<amount>(position);
    }
    const format_service& formats = framework().formats();
    cell.find_child("progress_label")
        .set_caption(replace_fields(tr("*CityChristmasTotalResultValue", "{value_current} of {value_max}"),
            {{"value_current", formats.format_digit_grouping(reached)},
                {"value_max", formats.format_digit_grouping(needed_stage)}}));
}

} // namespace city::new_year
