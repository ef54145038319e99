/*
 * Runs the two marker animations of the map on a bare widget tree that has no user marker, and
 * counts how often each calls back.
 */
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "map/map_animation_marcker.h"

namespace city {
namespace {

using marker_animation = game_test;

marker_size phone_marker()
{
    return {34, 34};
}

// A map whose user marker is missing must still take the next tap: both animations call back once.
TEST_F(marker_animation, calls_back_without_a_user_marker)
{
    play("set level 1");
    const widget map = desktop().create_child(rectangle{0, 0, 400, 300});
    map.create_child(rectangle{10, 10, 55, 55}).set_tag("marcker_event_7");
    map_animation_marcker animation;
    int calls = 0;

    // There is no user marker to move, so the callback comes before the call returns and no wait
    // is needed.
    animation.move_animation_marcker_event(7, map, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1);

    animation.move_animation_marcker_user({100, 80}, phone_marker, map, [&calls] { ++calls; });
    const widget new_marker = map.find_child("touch_marker_parent").find_child("touch_marker_child");
    EXPECT_EQ(new_marker.image_name(), "marker_user");
    EXPECT_EQ(map.find_child("touch_circle_parent").rect(), (rectangle{75, 65, 34, 34}));
    EXPECT_EQ(map.find_child("grow_touch_circle_child").image_name(), "city_map_tap");
    // The second callback is due between 140 and 180 ms after the tap. The long wait that follows
    // shows that it does not come again.
    wait(140);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(new_marker.alpha(), 1);
    wait(40);
    EXPECT_EQ(calls, 2);
    wait(500);
    EXPECT_EQ(calls, 2);
    // The callbacks hold calls by reference, so no animation may outlive this function.
    animation.cancel_all();
}

} // namespace
} // namespace city
