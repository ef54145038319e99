#pragma once

#include "engine/scene/scriptable_game_object.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// The classes of field objects, and their live instances.
///
/// An object gets the class that its type names, or else the class of its kind. Classes load on first use.
class object_class_registry {
public:
    explicit object_class_registry(module_registry& modules) : m_modules(modules) {}

    /// One of the engine's kinds, such as "city_craft_object_base", with the kind that it derives from.
    template <class Class>
    void add_kind(std::string_view name, std::string_view base_kind)
    {
        m_modules.add<Class>(name);
        add_base_kind(name, base_kind);
    }

    /// A class that object types can name. Each instance is constructed from copies of `args`.
    template <class Class, class... Args>
    void add_class(std::string_view name, Args... args)
    {
        m_modules.add<Class>(name, std::move(args)...);
    }

    /// Whether `kind` is `base` or derives from it. Every kind derives from "vorn_city_object_base".
    bool is_kind_of(std::string_view kind, std::string_view base) const;

    /// Whether objects of the type are buildings ("vorn_building_base" or a kind derived from it), the only types that
    /// the shop and the storage place on the field; a material, a pack or a contract has no such kind.
    bool is_building(const object_info& info) const { return is_kind_of(info.kind, "vorn_building_base"); }

    /// The class that objects of the type get.
    std::string_view class_name_of(const object_info& info) const;

    /// A new instance, linked to the object; the field calls its `on_create` once the object holds it. A class that
    /// does not exist gives a log line and the behaviour of the object's kind.
    std::unique_ptr<scriptable_game_object> instantiate_scriptable_game_object(game_object& object);
    /// Calls `on_destroy` and ends the instance. It is freed on a later turn, since it may be the one that asked.
    void release(std::unique_ptr<scriptable_game_object> instance);

    /// What a feature does to the contract that an object's "put" has just started, such as a booster that speeds it
    /// up: `params` are the command's. What it changes of the object goes back with the object when the command fails.
    using put_hook = std::function<void(game_object& object, const command_params& params, local_state& state)>;
    void add_put_hook(put_hook hook) { m_put_hooks.push_back(std::move(hook)); }
    void run_put_hooks(game_object& object, const command_params& params, local_state& state) const
    {
        for (const put_hook& hook : m_put_hooks)
            hook(object, params, state);
    }

    /// The seconds that the contract which the object runs had still to go at a moment of the server's clock, as a
    /// feature that runs it at another speed counts them (a booster); none where no feature does.
    using work_left_hook = std::function<std::optional<double>(const game_object& object, millis moment)>;
    void add_work_left_hook(work_left_hook hook) { m_work_left_hooks.push_back(std::move(hook)); }
    /// Those seconds as of now, else the object's own time left.
    double work_left(const game_object& object) const;
    /// The same as of a moment of the server's clock: what a view drew when it last read the object.
    double work_left_at(const game_object& object, millis moment) const;

    /// Loads every loaded class again and calls `on_reload` of each live instance, which keeps its data and its link.
    void reload_scriptable_game_objects();
    bool try_load_script(std::string_view name) const;

private:
    struct live_instance {
        scriptable_game_object* instance;
        lifetime::watcher life;
    };
    using instance_list = std::vector<live_instance>;

    /// A kind with the kinds that it derives from, nearest first, as far as they are known.
    struct kind_line {
        std::string base_kind;
        std::vector<std::string> bases;
    };

    void add_base_kind(std::string_view name, std::string_view base_kind);
    instance_list& load_scriptable_class_script(std::string_view name);
    std::string_view kind_class_of(const object_info& info) const;

    module_registry& m_modules;
    /// Each kind's line is traced again whenever a kind is added, so it holds kinds added in any order.
    hashed_name_map<kind_line> m_kinds;
    name_map<instance_list> m_loaded_scripts;
    std::vector<put_hook> m_put_hooks;
    std::vector<work_left_hook> m_work_left_hooks;
};

} // namespace city
