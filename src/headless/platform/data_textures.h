#pragma once

#include "engine/ui/textures.h"
#include "support/types.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace city::headless {

/// The renderer's knowledge of its pictures, as the city data gives it: the "missing_textures" sections list the
/// textures that the package lacks, "texture_sizes" give a picture's size as `[w, h]`, and "opaque_parts" the opaque
/// rectangles of a picture by its name.
class data_textures final : public texture_catalog {
public:
    data_textures();

    bool has_texture(std::string_view name) const override { return !m_missing.contains(name); }
    std::optional<vector2> texture_size(std::string_view name) const override;
    std::optional<std::vector<rectangle>> opaque_parts(std::string_view name) const override;

private:
    std::set<std::string, std::less<>> m_missing;
    name_map<vector2> m_sizes;
    name_map<std::vector<rectangle>> m_opaque_parts;
};

} // namespace city::headless
