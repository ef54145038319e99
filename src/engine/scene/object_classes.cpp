/*
 * Decides which class drives a field object, makes and ends its instances, and tells how much work
 * a contract has left. add_base_kind traces the kinds' ancestry, which is_kind_of and
 * kind_class_of read to test a kind or to fall back from an unknown one.
 * instantiate_scriptable_game_object records instances of named classes by raw pointer with a
 * lifetime watcher, and reload_scriptable_game_objects checks that watcher before it uses the
 * pointer.
 */
#include "engine/scene/object_classes.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view root_kind = "vorn_city_object_base";

} // namespace

void object_class_registry::add_base_kind(std::string_view name, std::string_view base_kind)
{
    m_kinds[std::string(name)].base_kind = base_kind;
    // Adding "vorn_buildsite_base" before its base leaves its line at "vorn_building_base"; once
    // that kind is added, the line grows to "vorn_city_object_base". A line stops at an unknown
    // base, at the kind itself or at a repeat, so a cycle cannot loop forever.
    for (auto& [kind, line] : m_kinds) {
        line.bases.clear();
        for (std::string_view base = line.base_kind;
             base != kind && std::ranges::find(line.bases, base) == line.bases.end();) {
            line.bases.emplace_back(base);
            const auto known = m_kinds.find(base);
            if (known == m_kinds.end())
                break;
            base = known->second.base_kind;
        }
    }
}

double object_class_registry::work_left(const game_object& object) const
{
    return work_left_at(object, game().get_server_time_msec());
}

double object_class_registry::work_left_at(const game_object& object, millis moment) const
{
    // The first hook that answers wins, and an answer of zero seconds counts too.
    for (const work_left_hook& hook : m_work_left_hooks)
        if (const std::optional<double> seconds = hook(object, moment))
            return *seconds;
    return to_seconds(game().time_left_at(object.process_end, moment));
}

bool object_class_registry::is_kind_of(std::string_view kind, std::string_view base) const
{
    if (kind == base || base == root_kind)
        return true;
    const auto known = m_kinds.find(kind);
    return known != m_kinds.end() && std::ranges::find(known->second.bases, base) != known->second.bases.end();
}

std::string_view object_class_registry::kind_class_of(const object_info& info) const
{
    return m_kinds.contains(info.kind) ? std::string_view(info.kind) : root_kind;
}

std::string_view object_class_registry::class_name_of(const object_info& info) const
{
    return info.scripts.object_class.empty() ? kind_class_of(info) : info.scripts.object_class;
}

bool object_class_registry::try_load_script(std::string_view name) const
{
    return m_modules.has(scriptable_game_object::kind, name);
}

object_class_registry::instance_list& object_class_registry::load_scriptable_class_script(std::string_view name)
{
    // A name gets its entry even when its class is missing, so the failure is logged once until a
    // reload empties the map.
    if (auto* instances = find_in(m_loaded_scripts, name))
        return *instances;
    if (!try_load_script(name))
        conlog("[scriptable_game_objects_factory] Failed to load script: {}, creating fake table", name);
    conlog("[scriptable_game_objects_factory] loaded new script:{}", name);
    return m_loaded_scripts[std::string(name)];
}

std::unique_ptr<scriptable_game_object> object_class_registry::instantiate_scriptable_game_object(game_object& object)
{
    const object_info& info = object.info();
    const std::string& name = info.scripts.object_class;
    const bool has_class = !name.empty() && try_load_script(name);
    auto instance = m_modules.create<scriptable_game_object>(has_class ? std::string_view(name) : kind_class_of(info));
    instance->set_native(object);
    // Instances without a named class are not recorded, so a reload does not call their on_reload.
    if (name.empty())
        return instance;

    instance_list& instances = load_scriptable_class_script(name);
    // Sweeping only a full list keeps the making of a whole field linear.
    if (instances.size() == instances.capacity())
        std::erase_if(instances, [](const live_instance& each) { return each.life.expired(); });
    instances.push_back({instance.get(), instance->life().watch()});
    return instance;
}

void object_class_registry::release(std::unique_ptr<scriptable_game_object> instance)
{
    if (!instance)
        return;
    run_hook(instance->module_name(), [&] { instance->on_destroy(); });
    m_modules.stop(*instance);
    // The empty callback only carries ownership; a shared pointer keeps the lambda copyable, which
    // a captured unique pointer would not.
    framework().post([kept = std::shared_ptr(std::move(instance))] {});
}

void object_class_registry::reload_scriptable_game_objects()
{
    conlog("[scriptable_game_objects_factory] Starting to reload scriptable objects...");
    // Emptying the map first makes each name load anew, and an instance that on_reload creates
    // joins the new list, not the one being walked.
    for (const auto& [name, instances] : std::exchange(m_loaded_scripts, {})) {
        instance_list& reloaded = load_scriptable_class_script(name);
        for (const live_instance& each : instances) {
            if (each.life.expired())
                continue;
            reloaded.push_back(each);
            run_hook(name, [&] { each.instance->on_reload(); });
        }
    }
    conlog("[scriptable_game_objects_factory] Scriptable objects reloading finished!");
}

} // namespace city
