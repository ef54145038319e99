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

/// Registers the script, and an opener of its name that passes `custom_action_param` on.
template <class Script>
void add_custom_action(engine& host, std::string_view name);

void add_custom_action_opener(engine& host, std::string_view name);

} // namespace city

#include "engine/engine.h"

template <class Script>
void city::add_custom_action(engine& host, std::string_view name)
{
    host.modules().add<Script>(name);
    add_custom_action_opener(host, name);
}
