/*
 * Reads from an object type the text that a sound map uses as its key, and registers the groups of
 * sound maps in one call. The readers return views and copy no text, so the object type must
 * outlive the use of the result.
 */
#include "core/sound/sound_maps.h"

#include "engine/military/military_helper_functions.h"
#include "engine/transport/route_helper_functions.h"

namespace city {

std::string_view sound_key::superclass_name(const object_info& info)
{
    return info.superclass_name;
}

std::string_view sound_key::produce(const object_info& info)
{
    return info.produce;
}

std::string_view sound_key::transport_type(const object_info& info)
{
    return info.facet<transport_info>().transport_type;
}

std::string_view sound_key::station_tag(const object_info& info)
{
    return info.facet<transport_info>().station_tag;
}

std::string_view sound_key::arms_type(const object_info& info)
{
    return info.facet<arms_info>().arms_type;
}

std::string_view sound_key::route_start(const object_info& info)
{
    const auto& route = info.facet<transport_info>().train_animation_route;
    // The size test also keeps `front` from being called on an empty route, which would be
    // undefined.
    return route.size() < 2 ? std::string_view() : route.front();
}

void register_sound_maps(module_registry& modules)
{
    register_action_sound_maps(modules);
    register_pick_resource_sound_maps(modules);
    register_object_window_sound_maps(modules);
    register_train_window_sound_maps(modules);
}

} // namespace city
