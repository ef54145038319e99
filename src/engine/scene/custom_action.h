#pragma once

#include "engine/module.h"

namespace city {

class engine;

/// A custom action script: the engine sets `custom_action_param` and calls `show_action`, as an object's action or a
/// quest's button asks. The action `action_custom_script` names the script in its text and the parameter in its number.
class custom_action_script : public hosted_module {
public:
    static constexpr std::string_view kind = "custom action";

    std::string custom_action_param;

    virtual void show_action() = 0;
};

/// Runs the script at once. False, with a log line, for a name that is not registered.
bool run_custom_action(std::string_view script, std::string_view param);

/// For a script registered under that name (`modules().add`): an opener of its name, which passes the argument
/// `custom_action_param` on.
void add_custom_action_opener(engine& host, std::string_view name);

} // namespace city
