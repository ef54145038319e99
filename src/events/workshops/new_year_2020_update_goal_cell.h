#pragma once

#include "engine/ui/scriptable_widget.h"
#include "support/json.h"

namespace city::new_year {

/// The stage achievement that the types with that quest tag name, as "stage_achievement".
struct stage_achievement_info {
    explicit stage_achievement_info(json_view source) : stage_achievement(source["stage_achievement"].text()) {}

    std::string stage_achievement;
};

/// Writes into a quest goal's cell how many stages of a staged object are reached, out of the stage that the goal asks
/// for. The window that shows the goal creates it in the goal's cell (`create_scriptable_widget`), gives it the values
/// below and calls `set_content`; it reads the quest and the achievement afresh each time.
class new_year_2020_update_goal_cell final : public scriptable_widget {
public:
    static constexpr std::string_view name = "new_year_2020_update_goal_cell";

    void set_content() override { update_goal_cell(); }
    void update_content() override { update_goal_cell(); }
    void update_goal_cell() const;

    /// The quest's id, as a number or as its digits.
    std::string quest_id;
    int goal_index = 0; ///< From 0.
    std::string object_quest_tag;
};

} // namespace city::new_year
