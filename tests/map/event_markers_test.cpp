/*
 * Checks that one timer tick of the open city map takes time in proportion to the event markers
 * with countdowns on it. All quests are loaded once; each run then starts as many as it needs,
 * opens the map, times a single tick and closes the map again.
 */
#include "engine/engine.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/window.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "harness/growth.h"
#include "map/city_map_dlg.h"

namespace city {
namespace {

using event_markers = game_test;

TEST_F(event_markers, the_countdowns_of_many_markers_tick_in_proportion_to_them)
{
    constexpr int first = 30000;
    constexpr int most = 2'000;
    std::string quests;
    for (int id = first; id < first + most; ++id)
        quests += fmt::format(R"({}"{}": {{"internal_name": "fields_{}", "name": "Fields", "lifetime": 300,
            "image": "lone_fields_icon", "field_updates": {{"marker_positions": [{{"quest_id": {}, "room": 0,
            "bubble_field_x": 1, "bubble_field_y": 1, "field_x": 1, "field_y": 1}}]}}}})",
            id == first ? "" : ",", id, id, id);
    play(fmt::format(R"(quests {{"quests": {{{}}}}})", quests));
    // Shared by the runs and raised by 1000 before each call, so the map never sees the time stand
    // still or go back.
    millis tick = 1'000'000'000;
    // The smaller runs come first: each starts the quests of its size, and the map shows just their markers.
    const double growth = growth_per_item(most, [&](int count) {
        for (int id = first; id < first + count; ++id)
            quests_processor().start_quest(id);
        const int last = first + count - 1;
        play("tap map_button\nwait 600ms");
        hosted_module* map = framework().windows().find_module<city_map_dlg>("city_map_dlg");
        if (!map) {
            // An ASSERT cannot be used here, because it returns nothing and this lambda has to
            // return a double.
            ADD_FAILURE() << "the map is not open";
            return 0.0;
        }
        // Opening the map and building its markers stay outside the measured time.
        const double seconds = seconds_of([&] { map->on_timer(tick += 1'000); });
        // The last marker must exist and still show nearly all of its 300 seconds, which proves
        // that the map held the full number of them.
        play(fmt::format("expect widget marcker_event_{}/date_time_{} time>290", last, last));
        window(at("@desktop/city_map_dlg")).end_dialog();
        settle();
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

} // namespace
} // namespace city
