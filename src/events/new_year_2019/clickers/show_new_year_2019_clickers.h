#pragma once

#include "engine/scene/custom_action.h"

#include <string_view>

namespace city::new_year {

/// The show button of the location's clicker goals: "show_clicker" moves the camera to a clicker, and
/// "show_clicker_achievement" travels to the location first while the event runs.
class show_new_year_2019_clickers final : public custom_action_script {
public:
    static constexpr std::string_view name = "show_new_year_2019_clickers";

    void show_action() override;
    /// Every goal that names the script shows its place on the field.
    vorn_show_goal_action get_goal_action_type(const vorn_quest_goal& /*goal*/) override
    {
        return show_goal_show_on_field;
    }
};

} // namespace city::new_year
