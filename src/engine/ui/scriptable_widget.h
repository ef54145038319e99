#pragma once

#include "engine/ui/view_module.h"

#include <string_view>

namespace city {

/// The module of a widget that is no window: a tooltip, a counter, a panel. Its widget is tagged with the module's
/// name unless a layout gives another tag. It also has `on_timer`, `on_touch` and `on_destroy`.
class scriptable_widget : public view_module {
public:
    static constexpr std::string_view kind = "widget";

    virtual void set_content() {}
    virtual void update_content() {}
};

/// A new child of `parent` with a running module, which is still empty: the caller gives it its parameters and calls
/// `set_content`. Null for an unknown name or a dead parent. Keep the module's `view()`, not the pointer.
scriptable_widget* create_scriptable_widget(std::string_view name, const widget& parent);

/// The same, for a module that is expected to be of that type.
template <class Module>
Module* create_scriptable_widget(std::string_view name, const widget& parent)
{
    return dynamic_cast<Module*>(create_scriptable_widget(name, parent));
}

/// What a description's "script" member does: the module starts in that widget and gets `set_content` at once.
void start_widget_script(const widget& host, std::string_view name);

} // namespace city
