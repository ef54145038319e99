/*
 * Checks how the headless renderer maps field cells to screen points and back, and which object it
 * finds under a point, in its flat and its tilted projection. The tests put stalls straight into
 * the field of the running game and steer the view through the shared scene view. The renderer
 * follows that state at each call: zoom and center are set after it is built and still count.
 */
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/model/state_node.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "headless/platform/flat_field_renderer.h"
#include "support/json.h"
#include "support/text.h"

namespace city {
namespace {

class flat_field_renderer_test : public game_test {
protected:
    /// A stall of that many cells at that cell of the field.
    object_id place_stall(vector2 size, vector2 cell, object_id id)
    {
        // Doubled braces come out of fmt as single ones, and only the plain pairs take a value.
        // Each call adds the type again under the same name and type_id; each test keeps to one
        // size.
        const object_info& stall = m_engine.object_factory().add_object_type("stall",
            json_value::parse(fmt::format(R"({{"type_id": 99903, "size": [{}, {}]}})", size.x, size.y)).value());
        const json_value at = json_value::parse(fmt::format(R"({{"x": {}, "y": {}}})", cell.x, cell.y)).value();
        return m_engine.game().get_field().create_object(stall, state_node::from_json("object", at.view()), id).id();
    }
};

TEST_F(flat_field_renderer_test, the_field_is_drawn_from_the_middle_of_the_screen_and_the_lowest_id_is_under_a_finger)
{
    const headless::flat_field_renderer renderer;
    scene_view_service& scene = m_engine.scene_view();
    scene.set_zoom(0.5);
    const vector2 middle = center_of(m_engine.windows().desktop().rect());
    // At zoom 0.5 a cell is 16 wide on screen, so 2 cells right and 1 back give (32, -16).
    EXPECT_EQ(renderer.field_to_screen({2, -1}, vorn_coord_convert_mode::select), middle + vector2(32, -16));
    EXPECT_EQ(renderer.field_to_screen({2, -1}, vorn_coord_convert_mode::select_no_scroll), vector2(25, -37.5));
    for (const auto mode : {vorn_coord_convert_mode::plain, vorn_coord_convert_mode::select_no_scroll})
        EXPECT_EQ(renderer.screen_to_field(renderer.field_to_screen({10.5, 20.25}, mode), mode), vector2(10.5, 20.25));

    // The stalls overlap: one covers x -90 to -88 and y -80 to -77, the other x -89 to -87 and y
    // -79 to -76. A point in both, such as (-88.5, -77.1), goes to the lower id. The far edge is
    // outside, so (-88, -80) finds nothing.
    const object_id higher = place_stall({2, 3}, {-90, -80}, 99911);
    const object_id lower = place_stall({2, 3}, {-89, -79}, 99910);
    const struct {
        vector2 cell;
        object_id found;
    } cases[] = {
        {{-90, -80}, higher}, {{-88.5, -77.1}, lower}, {{-87.5, -76.5}, lower}, {{-88, -80}, 0}, {{-90, -80.1}, 0}};
    for (const auto& [cell, found] : cases) {
        const game_object* object =
            renderer.object_at_screen(renderer.field_to_screen(cell, vorn_coord_convert_mode::plain));
        EXPECT_EQ(object ? object->id() : 0, found) << to_text(cell);
    }
}

TEST_F(flat_field_renderer_test, tilted_the_camera_is_in_the_middle_and_what_is_drawn_lower_stands_in_front)
{
    const headless::flat_field_renderer renderer(headless::field_projection::tilted);
    scene_view_service& scene = m_engine.scene_view();
    scene.set_field_view_center({10, 4});
    const vector2 middle = center_of(m_engine.windows().desktop().rect());
    EXPECT_EQ(renderer.field_to_screen({10, 4}, vorn_coord_convert_mode::plain), middle);
    // A step in x moves right and down by (32, -16), a step in y right and up by (32, 16), since
    // screen y grows upwards.
    EXPECT_EQ(renderer.field_to_screen({11, 4}, vorn_coord_convert_mode::select), middle + vector2(32, -16));
    EXPECT_EQ(renderer.field_to_screen({10, 5}, vorn_coord_convert_mode::plain), middle + vector2(32, 16));
    EXPECT_EQ(renderer.screen_to_field(renderer.field_to_screen({3.5, -2.25}, vorn_coord_convert_mode::plain),
                  vorn_coord_convert_mode::plain),
        vector2(3.5, -2.25));

    // Two stalls that share a cell: the one whose cells are drawn lower stands in front, whatever the ids.
    place_stall({2, 2}, {10, 4}, 99910);
    // Its id is the higher one, so the flat rule of the lowest id would find the other stall. Both
    // cover the cell from (11, 4) to (12, 5), whose middle is asked for below.
    const object_id nearer = place_stall({2, 2}, {11, 3}, 99911);
    const game_object* found =
        renderer.object_at_screen(renderer.field_to_screen({11.5, 4.5}, vorn_coord_convert_mode::plain));
    EXPECT_EQ(found ? found->id() : 0, nearer);
    // Its bubble stands over the building drawn on its cells, above their top corner, and follows the camera.
    EXPECT_EQ(renderer.bubble_point(*found),
        renderer.field_to_screen({11, 5}, vorn_coord_convert_mode::select) + vector2(0, 200));
    // The top corner of the stall is its least x and greatest y, 3 + 2 = 5. With the camera on
    // that corner only the 200 above it remains.
    scene.set_field_view_center({11, 5});
    EXPECT_EQ(renderer.bubble_point(*found), middle + vector2(0, 200));
}

} // namespace
} // namespace city
