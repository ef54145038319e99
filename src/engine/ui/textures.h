#pragma once

#include "engine/plugged_interface.h"
#include "support/geometry.h"

#include <optional>
#include <string_view>
#include <vector>

namespace city {

/// What the renderer knows of its pictures: whether it has one, how big it is and where it is not transparent. The
/// engine asks it wherever a texture is set, an image described without a rectangle takes its natural size, and a
/// touch is tested against a picture's opaque parts. The host plugs one in (`engine::plug_in<texture_catalog>`);
/// without one every texture is there, `default_texture_size` big and opaque all over.
class texture_catalog : public plugged_interface<texture_catalog, "texture_catalog"> {
public:
    virtual ~texture_catalog() = default;
    virtual bool has_texture(std::string_view name) const = 0;
    /// None for a picture whose size the renderer does not know.
    virtual std::optional<vector2> texture_size(std::string_view name) const = 0;
    /// Where the picture is opaque, as rectangles in its own units; none for one opaque all over.
    virtual std::optional<std::vector<rectangle>> opaque_parts(std::string_view name) const = 0;
};

constexpr vector2 default_texture_size{128, 128};

/// The plugged-in catalog's answers, or those of a renderer without one.
bool has_texture(std::string_view name);
vector2 texture_size(std::string_view name);
std::optional<std::vector<rectangle>> opaque_parts(std::string_view name);

} // namespace city
