#pragma once

#include "engine/model/game_object.h"
#include "engine/platform/effects.h"

#include <string>

namespace city {

/// A facet of the objects whose status image is chosen from outside. It is not saved.
struct custom_status : object_facet<custom_status> {
    std::string custom_status_image;
};

/// Has the object ask its class for its pictures again.
inline void reload_textures(const game_object& object)
{
    effects().reload_textures(object);
}

} // namespace city
