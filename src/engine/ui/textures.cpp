/*
 * Answers questions about pictures from the plugged-in catalog, looked up afresh on each call,
 * with a fixed answer when there is none.
 */
#include "engine/ui/textures.h"

#include "engine/engine.h"

namespace city {

bool has_texture(std::string_view name)
{
    const texture_catalog* catalog = framework().find_component<texture_catalog>();
    return !catalog || catalog->has_texture(name);
}

vector2 texture_size(std::string_view name)
{
    const texture_catalog* catalog = framework().find_component<texture_catalog>();
    // The default stands in twice: without a catalog, and for a picture whose size the catalog
    // does not know.
    return (catalog ? catalog->texture_size(name) : std::nullopt).value_or(default_texture_size);
}

std::optional<std::vector<rectangle>> opaque_parts(std::string_view name)
{
    const texture_catalog* catalog = framework().find_component<texture_catalog>();
    return catalog ? catalog->opaque_parts(name) : std::nullopt;
}

} // namespace city
