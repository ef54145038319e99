#pragma once

#include "engine/quests/quest_windows.h"
#include "support/json.h"

#include <string>
#include <string_view>

namespace city::new_year {

/// The stage achievement that the types with that quest tag name, as "stage_achievement".
struct stage_achievement_info {
    explicit stage_achievement_info(json_view source) : stage_achievement(source["stage_achievement"].text()) {}

    std::string stage_achievement;
};

/// Writes into a quest goal's cell how many stages of a staged object are reached, out of the stage that the goal asks
/// for. A goal names it as its cell script; it reads the quest and the achievement afresh each time.
class new_year_2020_update_goal_cell final : public quest_goal_cell_script {
public:
    static constexpr std::string_view name = "new_year_2020_update_goal_cell";

    void update_goal_cell() const override;
};

} // namespace city::new_year
