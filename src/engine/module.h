#pragma once

#include "engine/notifications.h"
#include "support/lifetime.h"
#include "support/types.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// Anything that the engine hosts. Each kind (dialog, bubble, ...) has a base with its own hooks and a `kind` name.
class hosted_module {
public:
    virtual ~hosted_module() = default;

    const std::string& module_name() const { return m_name; }

    /// False once the module has ended, although its memory lasts to the end of the turn.
    bool is_alive() const { return m_life.is_alive(); }
    const lifetime& life() const { return m_life; }

    /// A callback that does nothing once this module is gone. Anything that can outlive the module (a command, an
    /// animation, a request, another window) gets `this` only through here.
    template <class Fn>
    auto guard(Fn fn) const
    {
        return m_life.guard(std::move(fn));
    }
    /// The same for a function that answers: `fallback` once the module is gone.
    template <class T, class Fn>
    auto guard_or(T fallback, Fn fn) const
    {
        return m_life.guard_or(std::move(fallback), std::move(fn));
    }

    /// Every turn of the main loop, with the millisecond tick counter.
    virtual void on_timer(millis /*tick*/) {}
    virtual void notify_callback(const notification& /*event*/) {}

private:
    friend class module_registry;

    std::string m_name;
    lifetime m_life;
};

/// The modules by name, and those that are running.
class module_registry {
public:
    /// Each instance is constructed from copies of `args`: near-copies of a window are one class with a descriptor.
    /// A name is registered once for its kind: a second is an error.
    template <class Module, class... Args>
    void add(std::string_view name, Args... args)
    {
        add(Module::kind, name, [args...]() -> hosted_module* { return new Module(args...); });
    }
    /// A stand-in that the host may replace under its name (`replace_placeholder`), such as the engine's windows that
    /// a real engine draws natively.
    template <class Module, class... Args>
    void add_placeholder(std::string_view name, Args... args)
    {
        add<Module>(name, args...);
        m_placeholders.emplace(std::string(Module::kind) + " " + std::string(name));
    }
    /// The host's own module under the name of a stand-in (`add_placeholder`), once; any other name is an error.
    template <class Module, class... Args>
    void replace_placeholder(std::string_view name, Args... args)
    {
        take_placeholder(Module::kind, name);
        add<Module>(name, args...);
    }

    /// Takes the registration of that module's kind back, so that another may take its name; what runs of it goes on.
    template <class Module>
    void remove(std::string_view name)
    {
        remove(Module::kind, name);
    }

    /// A new instance that is not running yet. An unknown name gives null and a log line.
    template <class Kind>
    std::unique_ptr<Kind> create(std::string_view name) const
    {
        return std::unique_ptr<Kind>(static_cast<Kind*>(create(Kind::kind, name)));
    }

    bool has(std::string_view kind, std::string_view name) const;
    /// Kind and name of everything registered.
    std::vector<std::pair<std::string, std::string>> list() const;

    /// From now on the module gets ticks and notifications. A manager that was not made by `create` is named here.
    void start(hosted_module& module, std::string_view name = "");
    /// No further hooks, and its guarded callbacks fall silent.
    void stop(hosted_module& module);
    /// Whether a module of that name has started so far, a manager named by `start` too.
    bool has_started(std::string_view name) const { return m_started.contains(name); }

    void on_timer(millis tick);
    void notify(const notification& event);

private:
    using factory = std::function<hosted_module*()>;

    struct running_module {
        hosted_module* module;
        lifetime::watcher life;
    };

    void add(std::string_view kind, std::string_view name, factory make);
    void take_placeholder(std::string_view kind, std::string_view name);
    void remove(std::string_view kind, std::string_view name);
    const factory* find_factory(std::string_view kind, std::string_view name) const;
    hosted_module* create(std::string_view kind, std::string_view name) const;
    template <class Hook>
    void for_each_running(Hook hook);

    name_map<name_map<factory>> m_factories;
    std::vector<running_module> m_running;
    std::set<std::string, std::less<>> m_started;
    /// "kind name" of each stand-in that may still be replaced.
    std::set<std::string, std::less<>> m_placeholders;
};

/// A module without a widget: a feature manager, a message checker, a notification listener.
class listener : public hosted_module {
public:
    static constexpr std::string_view kind = "listener";
};

} // namespace city
