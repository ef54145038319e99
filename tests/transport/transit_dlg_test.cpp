/*
 * Plays the loading window of the barge and the cargo plane from the tap on the vehicle to the
 * message that goes to the server. The fixture fills the barn and places a port and its barge; the
 * plane test adds an airport of its own. Most steps are scripts that press buttons and read
 * widgets, while a few tests open the window directly to control what lies behind it or to reach
 * its controller. The same send is seen running at once over another window, scheduled and still
 * waiting, and closing the windows in a tutorial.
 */
#include "engine/model/field.h"
#include "engine/scene/scene_view.h"
#include "engine/transport/transit.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city {
namespace {

class transit_dlg_test : public game_test {
protected:
    transit_dlg_test()
    {
        // The barn holds 250 units in all but the barge takes 200, so the two resources compete
        // for the room.
        play(R"(set barn main_ore_res 150
                set barn main_salt_res 100
                place cargo_port id=990
                place port_barge id=991)");
    }
};

TEST_F(transit_dlg_test, the_barge_sells_in_loading_order_and_a_full_barge_takes_no_more)
{
    // Holding the first button loads all 150 units of the barn, and the second gets 50 of its 100
    // before the barge is full at 200. Another tap only brings up the notice. Taking one unit off
    // makes room again, so the second plus button gets back its usual look.
    play(R"(tap-object 991
            expect widget profit_label caption="Profit: {coins_icon} -20"
            expect widget main_progress width=119.6
            press cell_item_top_1/button_plus
            wait 3s
            release cell_item_top_1/button_plus
            expect widget main_progress_capacity_label caption=150/200
            expect widget button_plus_bg_1/button_plus texture_name=transit_button_plus_02
            press cell_item_low_2/button_plus
            wait 3s
            release cell_item_low_2/button_plus
            expect widget main_progress_capacity_label caption=200/200
            expect widget button_plus_bg_2/button_plus texture_name=transit_button_plus_02
            expect widget cell_image_bg_2 alpha=0.7
            expect widget profit_label caption="Profit: {coins_icon} 880"
            tap cell_item_low_2/button_plus
            expect widget dlg_text caption="barge is full"
            back
            tap button_minus_1
            expect widget button_plus_bg_2/button_plus texture_name=transit_button_plus_00
            press button_minus_1
            wait 10s
            release button_minus_1
            expect widget resources_quantity_1 caption=0/150
            tap cell_item_top_1/button_plus)");
    // Unloaded whole and loaded again, the iron now comes last.
    play(R"(tap main_send_resources_btn
            expect sent send_resources vehicle=991 resources=19123:50,19122:1)");
}

TEST_F(transit_dlg_test, over_another_window_the_send_runs_at_once_and_refreshes_the_window_behind)
{
    // The message box has to be open before the transit window, since a window behind it is what
    // makes the send run at once.
    play("open object_info_msgbox");
    show_transit_dlg(*field().get_object_by_id(991));
    settle();
    // The action must not appear in the trace as scheduled, the port 990 gets its context updated,
    // and the message box is still there after the send.
    play(R"(tap cell_item_top_1/button_plus
            tap main_send_resources_btn
            expect not trace action action_send_resources cargo_port scheduled
            expect sent send_resources resources=19122:1
            expect trace transit update_context 990
            expect window object_info_msgbox)");

    // A scheduled send keeps the window shut until it has gone.
    framework().windows().close_all_modals();
    settle();
    // The last argument schedules the send, and there is no settle after it, so it is still
    // pending when the window is asked for. The call then returns a window that is not visible,
    // and the log names the action in the way.
    framework().scene_view().get_tool_context().use_action(*field().get_object_by_id(990), action_send_resources,
        {.str_value = "19122:1", .int_value = 991}, {}, {}, true);
    EXPECT_FALSE(show_transit_dlg(*field().get_object_by_id(991)).visible());
    EXPECT_TRUE(logged("Action action_send_resources is in progress"));
}

TEST_F(transit_dlg_test, the_cargo_plane_goes_back_to_the_airport_and_flies_its_contract_with_the_airport_buff)
{
    // The profit reads 90 with nothing loaded and 95 with one unit, so the unit brings 5. Sending
    // takes that unit from the barn, 150 - 1 = 149, and closes the window.
    play(R"(place cargo_airport id=995
            place cargo_plane id=996
            tap-object 996
            tap back_button
            expect window metro_style_dlg
            expect widget plane_name caption="Cargo plane"
            tap load_button
            expect widget caption caption="Sell resources"
            expect widget profit_label caption="Profit: {coins_icon} 90"
            expect widget plane_send_resources_label caption=Sell
            tap cell_item_top_1/button_plus
            expect widget profit_label caption="Profit: {coins_icon} 95"
            expect widget plane_progress width=5.2
            tap plane_send_resources_btn
            expect sent send_contract vehicle=996 contract=19130 resources=19122:1
            expect not window city_transit_dlg
            expect barn main_ore_res 149)");
}

TEST_F(transit_dlg_test, the_controller_counts_a_quest_event_under_each_class_of_the_vehicle)
{
    // Both goals name the barge's class but differ in the action, so each event below can move one
    // of them at most.
    play(R"(quests {"quests": {"59403": {"name": "Deckhand", "goals": [
              {"object_klass": "port_barge", "object_action": "send_resources", "count": 10},
              {"object_klass": "port_barge", "object_action": "pick", "count": 10}]}}}
            start-quest 59403)");
    const window shown = show_transit_dlg(*field().get_object_by_id(991));
    settle();
    // The controller is reached through the parameters attached to the window. Both pointers are
    // checked before use, as the calls below would otherwise go through null.
    const auto* params = shown.scripting_object<city_transit_dlg_params>();
    ASSERT_TRUE(params && params->controller);
    params->controller->update_quest_event(991, "send_resources", 4);
    // The station is no vehicle of the barge's class.
    params->controller->update_quest_event(990, "pick", 2);
    settle();
    // The 4 units count for the first goal. The pick has the action of the second goal but comes
    // from the port, object 990, so that goal stays at 0.
    play(R"(expect quest_event port_barge:send_resources 4
            expect state country/quests/59403 goal_0=4
            expect state country/quests/59403 goal_1=0)");
}

TEST_F(transit_dlg_test, in_a_tutorial_one_tap_loads_all_that_fits_and_the_send_closes_every_window)
{
    // The message box is opened first, so that there is a second window for the send to close.
    play(R"(quests {"tutorial": {"59302": {"event": "barge_lesson:wait"}}}
            start-tutorial 59302
            open object_info_msgbox)");
    show_transit_dlg(*field().get_object_by_id(991));
    settle();
    // One tap loads the 150 units of the first resource, the next fills the remaining 200 - 150 =
    // 50 with the second. The final check names no window, so the message box must be gone too.
    play(R"(tap load_btn_tutorial_main_ore_res
            expect tutorial_event load_resources_btn_tutorial:touch
            expect widget resources_quantity_1 caption=150/150
            tap tutorial_cell_main_salt_res
            expect widget main_progress_capacity_label caption=200/200
            tap send_resources_btn
            expect tutorial_event send_resources_btn_action:touch
            expect sent send_resources resources=19122:150,19123:50
            expect not window)");
}

} // namespace
} // namespace city
