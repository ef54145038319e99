#include "craft/production/craft_slot_info_bubble.h"

#include "craft/production/drag_tools.h"
#include "engine/model/object_factory.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city::craft {
namespace {

using slot_info_bubble = game_test;

/// On the phone's 1136x640 desktop, a 240x150 bubble with tails 16 deep, for a dialog at 100,20.
TEST_F(slot_info_bubble, stands_on_the_first_side_that_has_room)
{
    struct side {
        rectangle slot;
        std::string_view tail;
        rectangle bubble;
    };
    const side sides[] = {
        {{300, 200, 80, 80}, "bubble_down_tail", {120, 268, 240, 150}},
        // No room above.
        {{400, 420, 80, 80}, "bubble_right_tail", {52, 365, 240, 150}},
        // Nor on the left.
        {{100, 420, 80, 80}, "bubble_left_tail", {88, 365, 240, 150}},
        // Nor on the right.
        {{100, 420, 900, 80}, "bubble_top_tail", {330, 242, 240, 150}},
    };
    const widget dialog = desktop().create_child({100, 20, 900, 600});
    dialog.create_child({0, 0, 240, 150}).set_tag("factory_slot_info_bubble");
    factory_info_bubble bubble(dialog, *find_info("craft_factory_1"));

    for (const side& each : sides) {
        SCOPED_TRACE(each.tail);
        bubble.show_slot_info_bubble(
            {.idx = 1, .widget = desktop().create_child(each.slot)}, {"craft_contract_timber"});
        const widget shown = dialog.child("craft_slot_info_bubble");
        EXPECT_EQ(shown.rect(), each.bubble);
        EXPECT_TRUE(shown.child(each.tail).visible());
        bubble.hide();
    }
}

} // namespace
} // namespace city::craft
