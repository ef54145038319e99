/*
 * Loads picture facts from the city data once, at construction, into a set and two maps; the
 * queries then only look names up there. A name with no entry gives an empty optional.
 */
#include "headless/platform/data_textures.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "support/containers.h"

namespace city::headless {

data_textures::data_textures()
{
    const city_data& data = framework().data();
    for (const auto& section : data.sections("missing_textures"))
        for (std::string& name : section.content.texts())
            m_missing.insert(std::move(name));
    for (const auto& section : data.sections("opaque_parts"))
        for (const auto& [texture, parts] : section.content.members()) {
            // The entry is made before its parts are read, so a texture listed with no parts
            // answers with an empty vector, not nullopt. A name in several sections gathers the
            // rectangles of them all.
            auto& rects = m_opaque_parts[std::string(texture)];
            for (const json_view part : parts.elements())
                rects.push_back(part.rect());
        }
    // Here a later section's size replaces an earlier one for the same name.
    for (const auto& section : data.sections("texture_sizes"))
        for (const auto& [name, size] : section.content.members())
            m_sizes[std::string(name)] = size.point();
}

std::optional<vector2> data_textures::texture_size(std::string_view name) const
{
    const vector2* size = find_in(m_sizes, name);
    return size ? std::optional(*size) : std::nullopt;
}

std::optional<std::vector<rectangle>> data_textures::opaque_parts(std::string_view name) const
{
    const std::vector<rectangle>* parts = find_in(m_opaque_parts, name);
    return parts ? std::optional(*parts) : std::nullopt;
}

} // namespace city::headless
