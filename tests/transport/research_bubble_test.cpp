#include "engine/scripting_server.h"
#include "harness/game_test.h"

namespace city {
namespace {

class research_bubble_test : public game_test {};

// The bubble of a running research refreshes its time through a task that ends with the bubble.
TEST_F(research_bubble_test, the_refresher_lives_exactly_as_long_as_its_bubble)
{
    play(R"(place rail_design_bureau id=901
            schedule transport_research_start contract_name=train_chassis
            open city_transport_research object=901
            tap research_cell[0]/plate_center)");
    EXPECT_EQ(scripting().running_count(), 1U);
    wait(2'500);
    play("expect widget research_bubble/timer_label time<58");

    play("tap research_cell[2]/plate_top");
    settle();
    EXPECT_EQ(scripting().running_count(), 0U);

    play("tap research_cell[0]/plate_center\nback");
    settle();
    EXPECT_EQ(scripting().running_count(), 0U);
}

} // namespace
} // namespace city
