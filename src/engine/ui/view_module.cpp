/*
 * Keeps a module's callbacks and list delegates by name for the lookup that climbs the widget
 * tree. Binding a name again replaces the earlier entry, and the two kinds have separate names.
 */
#include "engine/ui/view_module.h"

#include "support/containers.h"

namespace city {

void view_module::bind_action(std::string_view name, callback action)
{
    m_actions[std::string(name)] = std::move(action);
}

void view_module::bind_delegate(std::string_view name, list_delegate delegate)
{
    m_delegates[std::string(name)] = std::move(delegate);
}

const callback* view_module::find_action(std::string_view name) const
{
    return find_in(m_actions, name);
}

const list_delegate* view_module::find_delegate(std::string_view name) const
{
    return find_in(m_delegates, name);
}

} // namespace city
