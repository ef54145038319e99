/*
 * Finds one goal's tag in its quest's field updates, with an empty string for whatever is missing.
 */
#include "engine/quests/goal_quest_tags.h"

#include "engine/quests/quests_processor.h"

namespace city {

std::string get_goal_quest_tag_from_updates(vorn_quest_id quest_id, int goal_index)
{
    const quest_field_updates* updates = quests_processor().get_quest_field_updates(quest_id);
    // A negative index must stop here: the cast below would turn it into a huge one.
    if (!updates || goal_index < 0)
        return "";
    const std::vector<std::string>& tags = updates->facet<goal_quest_tags>().tags;
    return static_cast<std::size_t>(goal_index) < tags.size() ? tags[static_cast<std::size_t>(goal_index)] : "";
}

} // namespace city
