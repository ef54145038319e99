#pragma once

#include "engine/scene/scene_renderer.h"

#include <optional>
#include <string_view>

namespace city::headless {

/// How the stand-in lays the field on the screen.
enum class field_projection {
    /// Flat from the middle of the screen, whatever the camera: a cell 32 units square at zoom 1, y growing upward as
    /// on the screen. The selected object's bubble stands in the middle of the screen. The scenarios' coordinates of
    /// the field are those.
    flat,
    /// Tilted, as a device draws it: the camera's point (`get_field_view_center`) in the middle of the screen, each
    /// cell a diamond 64 units wide and 32 high at zoom 1, x growing to the lower right and y to the upper right. What
    /// is drawn lower on the screen stands in front, and a bubble stands over its object.
    tilted,
};

/// "flat" or "tilted".
std::optional<field_projection> projection_named(std::string_view name);

/// The field drawn without pictures, in one of two projections. An object covers its cells; where several do, the
/// flat projection puts the one with the lowest id under the finger, since nothing there is drawn in front of another.
/// On the world map's scene a cell is 100 by 50 units at zoom 1, with its diagonals the axes, in either projection.
class flat_field_renderer final : public scene_renderer {
public:
    explicit flat_field_renderer(field_projection projection = field_projection::flat) : m_projection(projection) {}

    void set_projection(field_projection projection) { m_projection = projection; }
    field_projection projection() const { return m_projection; }

    vector2 field_to_screen(vector2 point, vorn_coord_convert_mode mode) const override;
    vector2 screen_to_field(vector2 point, vorn_coord_convert_mode mode) const override;
    game_object* object_at_screen(vector2 point) const override;
    vector2 bubble_point(const game_object& selected) const override;

private:
    field_projection m_projection;
};

} // namespace city::headless
