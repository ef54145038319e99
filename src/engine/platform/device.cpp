/*
 * Picks a texture's name by screen density: "icon" becomes "icon@2x" when `hdpi` is set.
 */
#include "engine/platform/device.h"

#include "engine/engine.h"

namespace city {

std::string hdpi_texture_name(std::string_view name)
{
    return std::string(name) + (framework().device().hdpi ? "@2x" : "");
}

} // namespace city
