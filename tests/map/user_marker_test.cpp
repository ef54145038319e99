#include "engine/engine.h"
#include "engine/scene/scene_view.h"
#include "harness/game_test.h"

namespace city {
namespace {

using user_marker = game_test;

// The view's lower left that puts the marker's start point at (620, 10) of the main city's area: below its marker
// area, and once clamped, on the opaque part of the atoll's coming-soon button.
constexpr vector2 view_over_atoll{1352, -1472};

TEST_F(user_marker, rises_off_the_button_of_a_zone_coming_soon)
{
    framework().scene_view().scroll_pos = view_over_atoll;
    play(R"(tap map_button
        expect widget marker_user rect=620,80,34,34)");
}

TEST_F(user_marker, stays_where_the_button_is_transparent)
{
    framework().scene_view().scroll_pos = view_over_atoll - vector2(80, 0);
    play(R"(tap map_button
        expect widget marker_user x>608.3 x<608.4
        expect widget marker_user rect~,20,34,34)");
}

TEST_F(user_marker, stays_on_an_open_zone)
{
    framework().scene_view().scroll_pos = view_over_atoll;
    play(R"(state {"country": {"rooms": {"room": [{"id": 0, "opened": true, "zone": [{"id": 8, "open": true}]}]}}}
        tap map_button
        expect widget marker_user rect=620,20,34,34)");
}

} // namespace
} // namespace city
