#include "engine/map/city_map_controller.h"
#include "engine/model/game.h"
#include "engine/ui/dialog.h"
#include "harness/game_test.h"

namespace city {
namespace {

using highlight_arrow = game_test;

struct zone_case {
    int room_id;
    vector2 bounce_centre; ///< Where the arrow bounces around, off its template, to stand over the zone's lock.
};

TEST_F(highlight_arrow, bounces_over_the_lock_of_a_highlighted_zone)
{
    // The templates and lock buttons of the map layout: the mine's arrow at (570, 420, 60, 80) and the lock of its
    // second zone at (515, 165); the winter location's at (-120, 550, 60, 80) and (-75, 315), where the arrow points up.
    const zone_case cases[] = {
        {vorn_city_mining_industry_room_id, {515 - 570, 165 - 420 + 80}},
        {vorn_city_winter_room_id, {-75 + 120, -(550 + 40 - 315)}},
    };
    for (const zone_case& c : cases) {
        SCOPED_TRACE(c.room_id);
        auto controller = std::make_shared<city_map_controller>(c.room_id, -1);
        controller->need_highlight_zone = [](int zone_id) { return zone_id == 1; };
        const window map = show_dialog(city_map_dlg_name, city_map_dlg_params{controller});
        // Half of the first bounce step: its curve is back at the start.
        play("wait 200ms");
        const vector2 offset = at("city_map_dlg/highlight_arrow").transform().translate;
        EXPECT_DOUBLE_EQ(offset.x, c.bounce_centre.x);
        EXPECT_NEAR(offset.y, c.bounce_centre.y, 20);
        map.end_dialog();
        play("wait 100ms");
    }
}

} // namespace
} // namespace city
