/*
 * Converts points between field and screen by arithmetic alone, and uses the same conversions to
 * pick objects and place bubbles. field_to_screen and screen_to_field undo each other at a
 * positive zoom, so they must test their cases in the same order: the select_no_scroll mode first,
 * then the projection. Zoom, camera and desktop are asked of the engine at each call; only the
 * projection is stored here.
 */
#include "headless/platform/flat_field_renderer.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/object_info.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"

namespace city::headless {
namespace {

constexpr double cell_size = 32;
constexpr vector2 map_cell{100, 50};
constexpr vector2 tilted_cell{64, 32};
/// How high a building stands over its cells, tilted.
constexpr double building_height = 200;

double zoom()
{
    return framework().scene_view().get_zoom();
}

vector2 screen_middle()
{
    return center_of(framework().windows().desktop().rect());
}

/// A diamond grid of cells of that size: x runs along the lower right diagonal, y along the upper right.
vector2 diamond_to_screen(vector2 point, vector2 cell)
{
    // With cells of 64 by 32 at zoom 1, (3, 1) gives (4 * 32, -2 * 16) = (128, -32).
    return vector2{(point.x + point.y) * cell.x / 2, (point.y - point.x) * cell.y / 2} * zoom();
}

// Solves diamond_to_screen for the point: (128, -32) gives the sum x + y = 4 and the difference y
// - x = -2, hence (3, 1). It divides by the zoom, so the caller must rule out zero first.
vector2 screen_to_diamond(vector2 point, vector2 cell)
{
    const double sum = point.x / zoom() / (cell.x / 2);
    const double difference = point.y / zoom() / (cell.y / 2);
    return {(sum - difference) / 2, (sum + difference) / 2};
}

/// The middle of the object's cells.
vector2 footprint_centre(const game_object& object)
{
    return object.position + object.info().size / 2;
}

} // namespace

std::optional<field_projection> projection_named(std::string_view name)
{
    if (name == "flat")
        return field_projection::flat;
    if (name == "tilted")
        return field_projection::tilted;
    return std::nullopt;
}

vector2 flat_field_renderer::field_to_screen(vector2 point, vorn_coord_convert_mode mode) const
{
    // This mode ignores the projection, the camera and the middle of the screen: the field's
    // origin maps to the screen's origin.
    if (mode == vorn_coord_convert_mode::select_no_scroll)
        return diamond_to_screen(point, map_cell);
    if (m_projection == field_projection::tilted)
        return screen_middle() +
            diamond_to_screen(point - framework().scene_view().get_field_view_center(), tilted_cell);
    return screen_middle() + point * (cell_size * zoom());
}

vector2 flat_field_renderer::screen_to_field(vector2 point, vorn_coord_convert_mode mode) const
{
    // Every case below divides by the zoom, so a zoom of zero or less gets a default point
    // instead.
    if (zoom() <= 0)
        return {};
    if (mode == vorn_coord_convert_mode::select_no_scroll)
        return screen_to_diamond(point, map_cell);
    if (m_projection == field_projection::tilted)
        return framework().scene_view().get_field_view_center() +
            screen_to_diamond(point - screen_middle(), tilted_cell);
    return (point - screen_middle()) / (cell_size * zoom());
}

game_object* flat_field_renderer::object_at_screen(vector2 point) const
{
    const vector2 cell = screen_to_field(point, vorn_coord_convert_mode::plain);
    // Tilted, the one drawn lowest on the screen stands in front; flat, none does.
    const auto depth = [this](const game_object& object) {
        // The centre's screen height serves as depth. At equal zoom, a centre at (3, 1) lies 32
        // units lower than one at (1, 1) when the zoom is 1, and so wins.
        return m_projection == field_projection::tilted
            ? field_to_screen(footprint_centre(object), vorn_coord_convert_mode::plain).y
            : 0.0;
    };
    game_object* found = nullptr;
    for (game_object* object : framework().game().get_field().get_objects()) {
        const vector2 origin = object->position;
        const vector2 size = object->info().size;
        if (!covers({origin.x, origin.y, size.x, size.y}, cell))
            continue;
        // Screen y grows upward, so the smaller depth is in front. Equal depths go to the lower
        // id, which keeps the result independent of the order in which the field lists its
        // objects.
        if (!found || depth(*object) < depth(*found) || (depth(*object) == depth(*found) && object->id() < found->id()))
            found = object;
    }
    return found;
}

vector2 flat_field_renderer::bubble_point(const game_object& selected) const
{
    if (m_projection == field_projection::flat)
        return screen_middle();
    // Over the top corner of its cells, above the building drawn there.
    const vector2 top{selected.position.x, selected.position.y + selected.info().size.y};
    // The top corner has the least x and the greatest y: for an object at (3, 1) of size 2 by 2 it
    // is (3, 3).
    return field_to_screen(top, vorn_coord_convert_mode::select) + vector2(0, building_height * zoom());
}

} // namespace city::headless
