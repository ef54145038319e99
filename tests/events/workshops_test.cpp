#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/window.h"
#include "engine/ui/windows.h"
#include "events/workshops/christmas_warehouse_capacity.h"
#include "harness/game_test.h"

namespace city::new_year {
namespace {

class christmas_warehouse_test : public game_test {
protected:
    christmas_warehouse_test()
    {
        play("set room 115\n"
             "state {\"country\": {\"resources\": {\"bali_shed_capacity\": 6}}}\n"
             "give ny_toy_bear 3\ngive ny_toy_star 2\n"
             "place bali_warehouse_1 id=58130\nplace bali_workroom_1 id=58131");
    }

    christmas_warehouse_capacity& warehouse() { return m_engine.component<christmas_warehouse_capacity>(); }
};

TEST_F(christmas_warehouse_test, counts_free_room_by_the_board_and_toys_by_the_storage)
{
    EXPECT_EQ(warehouse().get_shed_capacity("dreamy_bali"), 6);
    EXPECT_EQ(warehouse().get_shed_capacity("no_such_board"), 0);
    const auto items = warehouse().get_store_items();
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].name, "ny_toy_bear");
    EXPECT_EQ(items[0].quantity, 3);
    EXPECT_EQ(items[1].name, "ny_toy_star");
    EXPECT_EQ(items[1].quantity, 2);

    play("remove 58130");
    EXPECT_TRUE(warehouse().get_store_items().empty());
}

TEST_F(christmas_warehouse_test, the_full_message_leads_to_the_warehouse_and_then_on)
{
    for (const bool on_field : {true, false}) {
        SCOPED_TRACE(on_field ? "with the warehouse" : "without it");
        if (!on_field)
            play("remove 58130");
        int moved = 0;
        mark();
        warehouse().show_full_christmas_warehouse_capacity([&moved] { ++moved; });
        play("expect text \"There is not enough room for all the toys in Santa's Pantry\"");
        play(fmt::format("expect widget {} theme_type=wood", framework().windows().get_active_modal_dialog().tag()));
        play("expect widget ok_button \"caption=Go to Warehouse\"\ntap ok_button");
        EXPECT_EQ(traced("focus bali_warehouse_1").size(), on_field ? 1U : 0U);
        EXPECT_EQ(moved, 1);
    }
}

TEST_F(christmas_warehouse_test, the_tooltip_glances_at_the_factory_and_comes_back)
{
    scene_view_service& view = framework().scene_view();
    const vector2 before = view.scroll_pos;
    mark();
    warehouse().show_full_christmas_warehouse_tooltip(nullptr);
    EXPECT_TRUE(traced("focus").empty());

    warehouse().show_full_christmas_warehouse_tooltip(field().get_object_by_id(58131));
    EXPECT_EQ(traced("focus bali_workroom_1 58131").size(), 1U);
    EXPECT_EQ(view.scroll_pos, before);
    play("expect text \"There is not enough room for all the toys in Santa's Pantry\"");
}

using santa_residence_test = game_test;

TEST_F(santa_residence_test, without_a_running_order_shows_no_countdown)
{
    play("set room 115\nplace santa_residence id=58171\ntap-object 58171\nexpect hidden @bubble/timer_widget\n"
         "expect widget @bubble/bubble height=110\nexpect widget @bubble/caption y=70");
}

} // namespace
} // namespace city::new_year
