/*
 * Creates a registered script by name, gives it its parameter and runs it, either directly or
 * through a dialog opener of the same name.
 */
#include "engine/scene/custom_action.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/dialogs.h"

namespace city {

bool run_custom_action(std::string_view script, std::string_view param)
{
    // The script lives only for this call and is destroyed on return.
    const std::unique_ptr<custom_action_script> action = framework().modules().create<custom_action_script>(script);
    if (!action)
        return false;
    trace("custom_action {} {}", script, param);
    action->custom_action_param = std::string(param);
    run_hook(script, [&] { action->show_action(); });
    return true;
}

void add_custom_action_opener(engine& host, std::string_view name)
{
    // The handler keeps its own copy of the name, since the view may not outlive this call.
    host.dialogs().add_opener(
        name, {text_key("custom_action_param")}, [script = std::string(name)](const command_params& arguments) {
            const std::string* param = arguments.find("custom_action_param");
            run_custom_action(script, param ? *param : "");
        });
}

} // namespace city
