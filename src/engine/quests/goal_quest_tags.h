#pragma once

#include "engine/quests/quest.h"

#include <string>
#include <vector>

namespace city {

/// The quest tags that a quest's field updates give its goals ("goal_quest_tags", by goal index): the object on the
/// field that the goal is about.
struct goal_quest_tags {
    explicit goal_quest_tags(json_view source) : tags(source["goal_quest_tags"].texts()) {}

    std::vector<std::string> tags;
};

/// Empty when the quest, its field updates or that goal's tag is missing.
std::string get_goal_quest_tag_from_updates(vorn_quest_id quest_id, int goal_index);

} // namespace city
