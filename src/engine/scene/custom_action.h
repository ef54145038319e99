#pragma once

#include "engine/module.h"
#include "engine/quests/goals_controller.h"

#include <string>
#include <string_view>

namespace city {

class engine;

/// A custom action script: the engine sets `custom_action_param` and calls `show_action`, as an object's action or a
/// quest's button asks. The action `action_custom_script` names the script in its text and the parameter in its number;
/// a goal names it in "custom_action" and the parameter in "custom_action_param".
class custom_action_script : public hosted_module {
public:
    static constexpr std::string_view kind = "custom action";

    std::string custom_action_param;

    virtual void show_action() = 0;
    /// The kind of button of a goal that names the script; a script that does not say gives the goal no button.
    virtual vorn_show_goal_action get_goal_action_type(const vorn_quest_goal& /*goal*/) { return show_goal_not_show; }
};

/// Runs the script at once. False, with a log line, for a name that is not registered.
bool run_custom_action(std::string_view script, std::string_view param);

/// For a script registered under that name (`modules().add`): an opener of its name, which passes the argument
/// `custom_action_param` on.
void add_custom_action_opener(engine& host, std::string_view name);

} // namespace city
