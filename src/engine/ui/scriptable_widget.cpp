/*
 * Creates a script module by name, hands its ownership to the windows service together with the
 * host widget, and starts it. One entry point makes a new host and leaves `set_content` to the
 * caller; the other uses an existing widget and calls it at once.
 */
#include "engine/ui/scriptable_widget.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"

namespace city {
namespace {

scriptable_widget* start_in(const widget& host, std::string_view name)
{
    auto module = host ? framework().modules().create<scriptable_widget>(name) : nullptr;
    // Taken before the move below, which leaves `module` empty.
    scriptable_widget* started = module.get();
    if (!started)
        return nullptr;
    // A tag given by the layout wins over the module's name.
    if (host.tag().empty())
        host.set_tag(name);
    framework().windows().attach(host, std::move(module));
    framework().modules().start(*started);
    return started;
}

} // namespace

scriptable_widget* create_scriptable_widget(std::string_view name, const widget& parent)
{
    const widget host = framework().json_ui_manager().create_widget(parent, "vorn_scriptable_widget");
    scriptable_widget* started = start_in(host, name);
    // Otherwise an empty widget would stay behind in the parent.
    if (!started)
        host.destroy();
    return started;
}

void start_widget_script(const widget& host, std::string_view name)
{
    if (scriptable_widget* started = start_in(host, name))
        run_hook(name, [started] { started->set_content(); });
    else if (host)
        report_fault("no module \"{}\" for the widget \"{}\"", name, host.tag());
}

} // namespace city
