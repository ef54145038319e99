/*
 * Makes modules from factories registered by kind and name, and passes timer ticks and
 * notifications to the running ones. `create` only makes and names a module; `start` puts it on
 * the running list with a watch on its life, and `stop` ends that life. Ended modules are skipped
 * at once and leave the list at the next tick.
 */
#include "engine/module.h"

#include "engine/log.h"
#include "support/containers.h"
#include "support/error.h"

namespace city {

void module_registry::add(std::string_view kind, std::string_view name, factory make)
{
    if (!m_factories[std::string(kind)].try_emplace(std::string(name), std::move(make)).second)
        fail("the {} {} is registered twice", kind, name);
}

void module_registry::take_placeholder(std::string_view kind, std::string_view name)
{
    // The key is kind and name joined by a space; `remove` must build it the same way.
    if (!m_placeholders.contains(fmt::format("{} {}", kind, name)))
        fail("there is no stand-in {} {} to replace", kind, name);
    remove(kind, name);
}

void module_registry::remove(std::string_view kind, std::string_view name)
{
    // An unknown kind or name is passed over silently.
    if (auto* of_kind = find_in(m_factories, kind))
        if (const auto found = of_kind->find(name); found != of_kind->end())
            of_kind->erase(found);
    m_placeholders.erase(fmt::format("{} {}", kind, name));
}

const module_registry::factory* module_registry::find_factory(std::string_view kind, std::string_view name) const
{
    const auto* of_kind = find_in(m_factories, kind);
    return of_kind ? find_in(*of_kind, name) : nullptr;
}

bool module_registry::has(std::string_view kind, std::string_view name) const
{
    return find_factory(kind, name) != nullptr;
}

hosted_module* module_registry::create(std::string_view kind, std::string_view name) const
{
    const factory* make = find_factory(kind, name);
    if (!make) {
        errlog("[modules] unknown {} {}", kind, name);
        return nullptr;
    }
    hosted_module* module = (*make)();
    module->m_name = name;
    return module;
}

std::vector<std::pair<std::string, std::string>> module_registry::list() const
{
    std::vector<std::pair<std::string, std::string>> names;
    for (const auto& [kind, factories] : m_factories)
        for (const auto& [name, make] : factories)
            names.emplace_back(kind, name);
    return names;
}

void module_registry::start(hosted_module& module, std::string_view name)
{
    // An empty name keeps the one that `create` gave.
    if (!name.empty())
        module.m_name = name;
    m_running.push_back({&module, module.life().watch()});
    if (!m_started.contains(module.m_name))
        m_started.emplace(module.m_name);
    trace("opened {}", module.m_name);
}

void module_registry::stop(hosted_module& module)
{
    // The entry stays in the list, so stopping a module from within a hook does not shift the
    // walk.
    module.m_life.end();
}

/// Modules start and end during the walk; those that start wait for the next one.
template <class Hook>
void module_registry::for_each_running(Hook hook)
{
    // Walked by index with the count taken first: a hook may start modules, and the growing list
    // may move its entries. For the same reason `module` refers to the module itself and not to
    // its entry.
    for (std::size_t i = 0, count = m_running.size(); i < count; ++i) {
        if (m_running[i].life.expired())
            continue;
        hosted_module& module = *m_running[i].module;
        run_hook(module.m_name, [&] { hook(module); });
    }
}

void module_registry::on_timer(millis tick)
{
    // Only here, at the top of the loop, is no walk under way.
    std::erase_if(m_running, [](const running_module& each) { return each.life.expired(); });
    for_each_running([tick](hosted_module& module) { module.on_timer(tick); });
}

void module_registry::notify(const notification& event)
{
    for_each_running([&event](hosted_module& module) { module.notify_callback(event); });
}

} // namespace city
