#pragma once

#include "engine/scene/scene_renderer.h"

namespace city::headless {

/// The field drawn flat, without pictures: its origin in the middle of the screen and a cell 32 units square at zoom 1,
/// y growing upward as on the screen. On the world map's scene a cell is 100 by 50 units at zoom 1, with its diagonals
/// the axes. An object covers the rectangle of its cells; where several do, the one with the lowest id is under the
/// finger, since nothing here is drawn in front of another. The selected object's bubble stands in the middle of the
/// screen.
class flat_field_renderer final : public scene_renderer {
public:
    vector2 field_to_screen(vector2 point, vorn_coord_convert_mode mode) const override;
    vector2 screen_to_field(vector2 point, vorn_coord_convert_mode mode) const override;
    game_object* object_at_screen(vector2 point) const override;
    vector2 bubble_point(const game_object& selected) const override;
};

} // namespace city::headless
