#pragma once

#include "engine/quests/quest.h"

#include <memory>
#include <string_view>

namespace city {

/// A quest made only to check requirements against, such as those of a reward; it belongs to no quest list.
std::unique_ptr<vorn_quest> make_requires_quest(vorn_quest_id id, std::string_view tag);

/// Loads requirements given as text, `{"level": 12, "after": [3, 4]}`, into the quest; false, with nothing loaded,
/// when the text is no such record. `quests_processor().check_requires(quest)` then checks them.
bool load_requires_from_yaml(std::string_view text, vorn_quest& quest);

} // namespace city
