/*
 * Looks up the sound module registered for an object's superclass and an occasion, and runs it
 * inside `run_hook`. The two free functions find a map for one call and drop it afterwards.
 * `object_window_sounds` keeps the map found by `on_show`, because `on_close` must hand the
 * abbreviation from `play_loop` back to `stop_loop`.
 */
#include "engine/scene/sound_map.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_info.h"
#include "engine/platform/sound.h"

namespace city {
namespace {

std::unique_ptr<sound_map> find_map(std::string_view context, const object_info& info)
{
    const module_registry& modules = framework().modules();
    const std::string name = sound_map_name(context, info.superclass_name);
    return modules.has(sound_map::kind, name) ? modules.create<sound_map>(name) : nullptr;
}

// The arguments pick the overload of `sound_map::play`: an action with its object, or a product
// name.
template <class... Args>
bool play_once(const std::unique_ptr<sound_map>& map, const Args&... args)
{
    // Stays false unless the hook gets as far as the assignment.
    bool started = false;
    if (map)
        run_hook(map->module_name(), [&] { started = map->play(args...); });
    return started;
}

} // namespace

std::string sound_map_name(std::string_view context, std::string_view superclass_name)
{
    return fmt::format("sound.{}.{}", context, superclass_name);
}

bool play_action_sound(vorn_action action, const object_info& info)
{
    return play_once(find_map(sound_context::action, info), action, info);
}

bool play_pick_resource_sound(const object_info& info, std::string_view product_name)
{
    return play_once(find_map(sound_context::pick_resource, info), product_name);
}

void object_window_sounds::on_show(const object_info& info, std::string_view context)
{
    m_map = find_map(context, info);
    if (m_map)
        run_hook(m_map->module_name(), [&] { m_abbreviation = m_map->play_loop(info); });
    else
        framework().sound_theme().play_show_dialog_sound();
}

void object_window_sounds::on_close()
{
    if (m_map)
        run_hook(m_map->module_name(), [&] { m_abbreviation = m_map->stop_loop(m_abbreviation); });
    else
        framework().sound_theme().play_close_dialog_sound();
}

} // namespace city
