#pragma once

#include "engine/log.h"
#include "engine/model/game_object.h"

namespace city {

/// A facet of the objects whose status image is chosen from outside. It is not saved.
struct custom_status : object_facet<custom_status> {
    std::string custom_status_image;
};

/// Has the object ask its class for its pictures again.
inline void reload_textures(const game_object& object)
{
    trace("reload_textures {}", object.info().type_name);
}

} // namespace city
