#pragma once

#include "engine/plugged_interface.h"
#include "support/geometry.h"

namespace city {

class game_object;

/// How a point of the field is turned into one of the screen.
enum class vorn_coord_convert_mode {
    /// Where the point is drawn on the screen.
    plain,
    /// The same, for what is shown beside an object: its bubble, a flight that starts from it.
    select,
    /// The world map's: where the point lies on the scene whatever the scroll, in the units that `scroll_pos` and
    /// `focus_to_position` take.
    select_no_scroll,
};

/// How the device's renderer draws the field, which the host plugs in (`engine::plug_in<scene_renderer>`): where a
/// point of the field lands on the screen and back, which object a point of the screen shows and where the selected
/// object's bubble stands. It draws from the scene view's camera (`get_zoom`, `get_field_view_center`, `scroll_pos`)
/// and the field's objects. Screen points are in the desktop's units. The scene view answers through it; without one
/// the field is not drawn: each of its points and each bubble stands at the middle of the screen, the screen's points
/// at the field's origin, and no object is under any point.
class scene_renderer : public plugged_interface<scene_renderer, "scene_renderer"> {
public:
    virtual ~scene_renderer() = default;

    virtual vector2 field_to_screen(vector2 point, vorn_coord_convert_mode mode) const = 0;
    /// `field_to_screen` the other way, in the same mode.
    virtual vector2 screen_to_field(vector2 point, vorn_coord_convert_mode mode) const = 0;
    /// The object drawn in front at a point of the screen, as a finger there would reach it; null where none is.
    virtual game_object* object_at_screen(vector2 point) const = 0;
    /// Where the bubble of the selected object is centred, before its own offset: over its bubble point
    /// (`game_object::get_bubble_pos`) as what is shown beside it is drawn, unless the renderer says otherwise.
    virtual vector2 bubble_point(const game_object& selected) const;
};

} // namespace city
