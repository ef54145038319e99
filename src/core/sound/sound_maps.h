#pragma once

#include "engine/model/object_info.h"

#include <string_view>

namespace city {

class module_registry;

/// What the maps look their samples up by. Each is empty when the object type has no such value.
namespace sound_key {

using function = std::string_view (*)(const object_info& info);

std::string_view superclass_name(const object_info& info);
std::string_view produce(const object_info& info);
std::string_view transport_type(const object_info& info);
std::string_view station_tag(const object_info& info);
std::string_view arms_type(const object_info& info);
/// The first stop of the delivery route; fewer than two stops are no route.
std::string_view route_start(const object_info& info);

} // namespace sound_key

void register_action_sound_maps(module_registry& modules);
void register_pick_resource_sound_maps(module_registry& modules);
void register_object_window_sound_maps(module_registry& modules);
void register_train_window_sound_maps(module_registry& modules);

/// All of the above.
void register_sound_maps(module_registry& modules);

} // namespace city
