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

double zoom()
{
    return framework().scene_view().get_zoom();
}

vector2 screen_middle()
{
    return center_of(framework().windows().desktop().rect());
}

} // namespace

vector2 flat_field_renderer::field_to_screen(vector2 point, vorn_coord_convert_mode mode) const
{
    if (mode == vorn_coord_convert_mode::select_no_scroll)
        return vector2{(point.x + point.y) * map_cell.x / 2, (point.y - point.x) * map_cell.y / 2} * zoom();
    return screen_middle() + point * (cell_size * zoom());
}

vector2 flat_field_renderer::screen_to_field(vector2 point, vorn_coord_convert_mode mode) const
{
    if (zoom() <= 0)
        return {};
    if (mode == vorn_coord_convert_mode::select_no_scroll) {
        const double sum = point.x / zoom() / (map_cell.x / 2);
        const double difference = point.y / zoom() / (map_cell.y / 2);
        return {(sum - difference) / 2, (sum + difference) / 2};
    }
    return (point - screen_middle()) / (cell_size * zoom());
}

game_object* flat_field_renderer::object_at_screen(vector2 point) const
{
    const vector2 cell = screen_to_field(point, vorn_coord_convert_mode::plain);
    game_object* found = nullptr;
    for (game_object* object : framework().game().get_field().get_objects()) {
        const vector2 origin = object->position;
        const vector2 size = object->info().size;
        if (covers({origin.x, origin.y, size.x, size.y}, cell) && (!found || object->id() < found->id()))
            found = object;
    }
    return found;
}

vector2 flat_field_renderer::bubble_point(const game_object&) const
{
    return screen_middle();
}

} // namespace city::headless
