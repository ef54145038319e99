/*
 * Drives the dialogs, the message queue, the HUD, the balance widget and the info plate through
 * framework() and checks what a player would see or get back. Answers arrive through note()
 * callbacks, which write into one record kept by the fixture; calls() hands that record over and
 * empties it, so an expectation covers what came since the last look. Queued windows and HUD
 * buttons come and go on a turn, hence the jump(0) before they are checked.
 */
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/platform/preferences.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/hud.h"
#include "engine/ui/info_plate.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/ui_test.h"

namespace city {
namespace {

using dialogs_test = ui_test;

TEST_F(dialogs_test, a_confirmation_is_answered_once_and_closing_it_means_no)
{
    const auto ask = [this] {
        return framework().dialogs().show_buy_for_tarvbucks_dialog({"Speed-up", 5, note("yes"), note("no")});
    };
    // A new dialog is opened for each button: ok answers yes, cancel and the close button answer
    // no, and the back button below adds the fourth answer.
    for (const char* button : {"ok_button", "cancel_button", "dialog.close_button"})
        tap(ask().child(button));
    ask();
    framework().windows().press_back();
    EXPECT_EQ(calls(), "yes no no no");
    EXPECT_FALSE(framework().windows().find_window(confirm_action_tag));

    // Ended by code rather than by the player, the dialog gives no answer at all, not even no.
    ask().end_dialog();
    EXPECT_EQ(calls(), "");
}

TEST_F(dialogs_test, a_text_is_measured_wrapped_once_at_the_width_given)
{
    // A character of the 20-point font is 10 wide and its line 24 high, whatever the label's own width.
    const widget label = build(desktop(), R"({"rect": [0, 0, 100, 20], "font_size": 20, "caption": "own"})");
    const dialog_service& measure = framework().dialogs();
    const std::string answer(100, 'a');
    // At 620 wide a line holds 62 characters, so 100 of them take two lines, 2 * 24 = 48 high,
    // even without a space to break at.
    EXPECT_EQ(measure.calc_text_size(answer, label, 620), vector2(620, 48));
    EXPECT_EQ(measure.calc_text_size(std::string(20, 'a'), label, 1024, 64), vector2(200, 24));
    // A width of 0 sets no limit, so the text stays on one line of 100 * 10.
    EXPECT_EQ(measure.calc_text_size(answer, label, 0, 0), vector2(1000, 24));
    // At 30 characters to a line the text needs four lines, 96 high, which the height limit cuts
    // to 50.
    EXPECT_EQ(measure.calc_text_size(answer, label, 300, 50), vector2(300, 50));
    EXPECT_EQ(label.caption(), "own");
}

TEST_F(dialogs_test, the_confirmation_switch_turns_the_warning_off)
{
    framework().settings_controller().gold_warning_enabled = true;
    tap(framework().dialogs().show_buy_for_tarvbucks_dialog({}).child("dont_ask_switch"));
    EXPECT_FALSE(framework().settings_controller().gold_warning_enabled);
}

TEST_F(dialogs_test, the_money_check_names_the_currency_that_is_short)
{
    struct money_case {
        shop_result kind;
        amount price;
        bool is_enough;
        const char* currency;
    };
    // The player has 20 coins and 5 tarvbucks.
    for (const money_case each : {
             // Having exactly the price is enough: 20 coins pay for 20 and fall short at 21. The
             // last row asks for 20 of gold, which the coins would cover, so it tells the two
             // purses apart.
             money_case{shop_result_need_more_coins, 20, true, ""},
             money_case{shop_result_need_more_coins, 21, false, "coins"},
             money_case{shop_result_need_more_gold, 5, true, ""},
             money_case{shop_result_need_more_gold, 20, false, "gold"},
         }) {
        game().gold = 5;
        game().coins = 20;
        EXPECT_EQ(framework().dialogs().check_enough_bucks(each.kind, each.price), each.is_enough) << each.price;
        const window shown = framework().windows().find_window("not_enough_bucks_dlg");
        EXPECT_EQ(shown.find_child("currency").caption(), each.currency) << each.price;
        shown.end_dialog();
        settle();
    }
}

TEST_F(dialogs_test, a_message_box_may_stay_on_top_and_refuse_the_back_button)
{
    const window box = framework().dialogs().show_message_box(
        {.on_ok_callback = note("ok"), .show_close_button = false, .on_top_desktop = true, .tag = "offline"});
    const window later = open();
    jump(0);
    // The box is on top although another window was opened after it, so it takes the back press.
    // The window beneath stays open too and is the active dialog again at the end.
    framework().windows().press_back();
    EXPECT_EQ(framework().windows().find_window("offline"), box);
    EXPECT_FALSE(box.find_child("dialog.close_button"));

    tap(box.child("ok_button"));
    EXPECT_EQ(calls(), "ok");
    EXPECT_EQ(framework().windows().get_active_modal_dialog(), later);
}

TEST_F(dialogs_test, queued_windows_come_by_priority_in_their_room_when_the_screen_is_free)
{
    message_queue_service& queue = framework().message_queue();
    // The window is made here but not shown; the queue gets its handle together with the rooms
    // where it may appear.
    const auto item = [](std::string tag, int priority, std::vector<int> rooms = {}) {
        return queue_item{tag, framework().dialogs().get_message_box({.tag = tag}), rooms, priority};
    };
    const auto next_shown = [this] {
        framework().windows().get_active_modal_dialog().end_dialog();
        jump(0);
        jump(0);
        return framework().windows().get_active_modal_dialog().tag();
    };
    const window busy = open();
    queue.add_messsage_back(item("second", 1));
    queue.add_messsage_back(item("third", 1));
    queue.add_messsage_front(item("last", 0));
    queue.add_messsage_front(item("first", 1));
    queue.add_messsage_back(item("abroad", 9, {vorn_city_winter_room_id}));
    // An item with an empty window is passed over in spite of its high priority and must not hold
    // up the others.
    queue.add_messsage_back({"never created", window(), {}, 9});
    jump(0);
    EXPECT_EQ(framework().windows().get_active_modal_dialog(), busy);

    // Priority decides first, then the place in the queue: "first" was put in front of the others
    // with 1, while "last" was also put in front but has 0. The empty tag means that no window is
    // open, as "abroad" still waits for its room.
    for (const char* tag : {"first", "second", "third", "last", ""})
        EXPECT_EQ(next_shown(), tag);
    game().room_id = vorn_city_winter_room_id;
    EXPECT_EQ(next_shown(), "abroad");

    queue_item urgent = item("urgent", 0);
    urgent.show_immediately = true;
    queue.add_messsage_back(urgent);
    // The window "abroad" is still open, so this one comes up without waiting for a free screen.
    jump(0);
    EXPECT_TRUE(urgent.dialog.attached());
    EXPECT_EQ(queue.size(), 0);
}

TEST_F(dialogs_test, a_hud_button_is_filled_once_and_follows_its_feature)
{
    bool is_shown = false;
    hud_service& hud = framework().hud();
    hud.add_button({.tag = "mine",
        .is_shown = [&] { return is_shown; },
        .fill =
            [this](const widget& button) {
                button.set_action(note("tapped"));
                m_calls.push_back("filled");
            },
        .set_active = [this](bool is_active) { m_calls.push_back(to_text(is_active)); }});
    hud.add_button({.tag = "next", .fill = [this](const widget& button) { button.set_action(note("neighbour")); }});
    jump(0);
    // Until its feature is first shown the button does not exist; after that it is hidden but
    // kept, until remove_button() takes it away.
    EXPECT_FALSE(hud.view().find_child("mine"));

    is_shown = true;
    jump(0);
    tap(hud.view().child("mine"));
    game().owner_id = "a friend";
    game().coins = 1234;
    jump(0);
    EXPECT_EQ(calls(), "filled true tapped false");
    EXPECT_EQ(desktop().child(hud_tags::coins).caption(), "1,234");

    is_shown = false;
    jump(0);
    EXPECT_FALSE(hud.view().child("mine").visible());
    hud.remove_button("mine");
    EXPECT_FALSE(hud.view().find_child("mine"));
}

TEST_F(dialogs_test, the_balance_shows_the_money_that_it_is_composed_of)
{
    game().gold = 2500;
    const balance_widget balance(build(desktop(), R"({"type": "city_balance_widget", "rect": [0, 0, 200, 40]})"));
    EXPECT_EQ(balance.child("balance_gold").caption(), "2,500");

    balance.set_composition(balance_composition::gold).layout_controls().update_bucks(3);
    EXPECT_FALSE(balance.child("balance_coins").visible());
    EXPECT_EQ(balance.child("balance_gold").caption(), "3");

    // A take-back, a command run again or an outside change: the money shown follows without the window's help.
    game().coins = 1234;
    game().gold = 40;
    framework().game_state().mark_changed(false);
    framework().game_state().announce_changes();
    // The coins are hidden in the gold composition, yet their caption is kept up to date. The 3
    // given by hand gives way to the player's gold.
    EXPECT_EQ(balance.child("balance_coins").caption(), "1,234");
    EXPECT_EQ(balance.child("balance_gold").caption(), "40");
}

TEST_F(dialogs_test, an_info_plate_describes_a_type_and_an_award_leaves_out_its_needs)
{
    framework().object_factory().add_object_type("test_villa",
        json_value::object()
            .set("description_text", "Roomy")
            .set("max_population_increase", 12)
            .set("power_consume", 3));
    const info_plate_widget plate(build(desktop(), R"({"type": "city_object_info_plate", "rect": [0, 0, 300, 200]})"));
    // A name without a type must not spoil the plate for the name that follows.
    plate.set_object_name("unknown").layout_controls().set_object_name("test_villa").layout_controls();

    EXPECT_EQ(plate.child("plate_text").caption(), "Roomy");
    EXPECT_EQ(plate.child("property_power").caption(), "3");
    EXPECT_FALSE(plate.find_child("property_water"));
    // The award keeps what the object brings, 12 of population, and drops the power that it
    // consumes.
    const widget award = misc_functions::add_award_property_widget(desktop(), {}, "test_villa");
    EXPECT_EQ(award.child("property_population").caption(), "12");
    EXPECT_FALSE(award.find_child("property_power"));
}

} // namespace
} // namespace city
