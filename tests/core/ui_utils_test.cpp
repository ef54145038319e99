/*
 * Checks the interface helpers against a running game: setting and reading widgets by tag,
 * formatting times and numbers, money and message dialogs, and hints and pictures that move over
 * the desktop. Most tests play a short script to get a desktop, call a helper and then inspect the
 * widgets or the log. Animations depend on the time that passes, so the waits and their order are
 * part of what is tested. Callbacks write to locals of the test, which must outlive the windows
 * and flights that use them.
 */
#include "core/ui_utils.h"

#include "core/floating_tooltip.h"
#include "core/ui_animations.h"
#include "core/ui_dialogs.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/edit.h"
#include "engine/ui/hud.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

namespace city::ui_utils {
namespace {

using ui_utils_test = game_test;

TEST_F(ui_utils_test, widgets_are_set_and_read_by_tag_anywhere_below_their_parent)
{
    play("set level 1");
    const widget panel = desktop().create_child(rectangle{0, 0, 100, 100}).set_tag("panel");
    // The tagged widget sits below an untagged one, so a search through the direct children of
    // panel would miss it.
    const widget name = panel.create_child(rectangle{}).create_child(rectangle{1, 2, 3, 4}).set_tag("name");

    EXPECT_EQ(set_control_property(panel, "name", {{"caption", "Ada"}, {"visible", false}}), name);
    // With no properties given, the call is a mere lookup that returns the widget found.
    EXPECT_EQ(set_control_property(panel, "name"), name);
    EXPECT_EQ(get_control_property(panel, "name", "caption", "none"), property_value("Ada"));
    EXPECT_EQ(get_control_property(panel, "name", "visible", true), property_value(false));
    // An empty property name and an unknown tag both give back the caller's default.
    EXPECT_EQ(get_control_property(panel, "name", "", "none"), property_value("none"));
    EXPECT_EQ(get_control_property(panel, "nobody", "caption", "none"), property_value("none"));

    set_caption("name", "Bo", panel);
    activate("name", false, panel);
    // The property is the reverse of the argument: enable with false is read back as "disabled"
    // being true.
    enable("name", false, panel);
    set_texture_name("name", "plate", panel);
    set_image_name("name", "face", panel);
    show("name", true, panel);
    // The values are read after all the setters have run, so one that disturbed the work of
    // another would show here. visible was false at first and must now be true.
    const struct {
        const char* property;
        property_value value;
    } cases[] = {{"caption", "Bo"}, {"active", false}, {"disabled", true}, {"texture_name", "plate"},
        {"image_name", "face"}, {"visible", true}, {"rect", rectangle{1, 2, 3, 4}}};
    for (const auto& each : cases)
        EXPECT_EQ(get_prop("name", each.property, panel), each.value) << each.property;

    // One unknown tag is reported, but the widgets that are found still get their properties.
    setup_properties(panel, {{"name", {{"rect", rectangle{5, 6, 7, 8}}, {"caption", "Bo"}}}, {"nobody", {}}});
    EXPECT_EQ(name.rect(), (rectangle{5, 6, 7, 8}));
    EXPECT_TRUE(logged("not found nobody"));
    EXPECT_TRUE(take_fault("nobody"));
}

TEST_F(ui_utils_test, a_missing_parent_or_widget_is_told_and_changes_nothing)
{
    play("set level 1");
    // The chain ends in get_parent, so panel is the outer widget and not the child tagged "name".
    const widget panel = desktop().create_child(rectangle{0, 0, 100, 100}).create_child().set_tag("name").get_parent();

    // A null parent gives an empty result or the default and a log line. It must not fall back to
    // a search of the whole desktop.
    EXPECT_FALSE(set_control_property({}, "name", {{"caption", "Ada"}}));
    EXPECT_TRUE(logged("[ui_utils] set_control_property get null 'parent' "));
    EXPECT_EQ(get_control_property({}, "name", "caption", "none"), property_value("none"));
    EXPECT_TRUE(logged("[ui_utils] get_control_property get null 'parent' "));
    EXPECT_FALSE(find_el("name", {}));
    EXPECT_TRUE(logged("no parent for name found"));
    EXPECT_EQ(get_prop("nobody", "caption", panel), property_value(""));
    EXPECT_TRUE(logged("not found nobody"));

    set_caption("nobody", "Ada", panel);
    EXPECT_TRUE(take_fault("nobody"));
    EXPECT_FALSE(set_control_property(panel, "nobody", {{"caption", "Ada"}}));
    // A text is no value for visible: the call is reported as a fault and the property keeps its
    // true.
    set_prop("name", "visible", "yes", panel);
    EXPECT_TRUE(take_fault("wrong kind"));
    EXPECT_EQ(get_prop("name", "visible", panel), property_value(true));
}

TEST_F(ui_utils_test, time_strings)
{
    // A larger unit begins only above its limit: 60 is still "60 s" and 61.7 is "1 m 1 s", its
    // fraction dropped. The simple form names every unit down to seconds, or down to minutes once
    // it shows days. The compact form leaves out zeros, shows two units at most and counts in
    // hours up to 172800. Its flag brings back zero seconds, but not once hours are shown: 3601 is
    // "1 h " either way.
    const struct {
        double seconds;
        const char *simple, *compact, *with_zero;
    } cases[] = {
        {0, "0 s", "", "0 s"},
        {60, "60 s", "60 s", "60 s"},
        {61.7, "1 m 1 s", "1 m 1 s", "1 m 1 s"},
        {120, "2 m 0 s", "2 m ", "2 m 0 s"},
        {3600, "60 m 0 s", "60 m ", "60 m 0 s"},
        {3601, "1 h 0 m 1 s", "1 h ", "1 h "},
        {3661, "1 h 1 m 1 s", "1 h 1 m ", "1 h 1 m "},
        {86400, "24 h 0 m 0 s", "24 h ", "24 h "},
        {86401, "1 d 0 h 0 m", "24 h ", "24 h "},
        {172800, "2 d 0 h 0 m", "48 h ", "48 h "},
        {172801, "2 d 0 h 0 m", "2 d ", "2 d "},
        {180000, "2 d 2 h 0 m", "2 d 2 h ", "2 d 2 h "},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(str_time_simple(each.seconds), each.simple);
        EXPECT_EQ(str_time(each.seconds), each.compact);
        EXPECT_EQ(str_time(each.seconds, true), each.with_zero);
    }
}

TEST_F(ui_utils_test, numbers_texts_and_files)
{
    // Halves go up and not away from zero, so -2.5 becomes -2 where std::round would give -3.
    EXPECT_EQ(round(-2.5), -2);
    EXPECT_EQ(round(1.25, 1), 1.3);
    // A key without a translation comes back unchanged.
    EXPECT_EQ(tr_ru("*NoSuchKey"), "*NoSuchKey");
    EXPECT_EQ(check_walid_money_sumbol("5 ₽"), "5 руб");
    EXPECT_TRUE(read_file("docs/architecture.md").starts_with("\n# Architecture\n\n"));
    // A missing file reads as an empty text, so the log line alone tells it from an empty file.
    EXPECT_EQ(read_file("no/such/file"), "");
    EXPECT_TRUE(logged("file no/such/file doesn't exists"));

    const std::vector ordered{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector shuffled = ordered;
    EXPECT_NE(get_random_shuffled_array(shuffled), ordered);
    EXPECT_TRUE(std::ranges::is_permutation(shuffled, ordered));
}

TEST_F(ui_utils_test, an_edit_widget_is_moved_and_closed)
{
    play("set level 1");
    const edit_widget edit(framework().json_ui_manager().create_widget(desktop(), "lumo_edit", {1, 2, 3, 4}));
    edit.show_keyboard(true).set_tag("name_edit");
    // The callback changes the rectangle in place and the result is written back to the widget: 3
    // * 2 = 6.
    update_rect(desktop(), "name_edit", [](rectangle& rect) { rect.width *= 2; });
    close_edit_widget(desktop(), "name_edit");
    // An empty tag must be harmless. The widget itself outlasts both calls; closing it hides the
    // keyboard and turns off hide_keyboard_on_destroy.
    close_edit_widget(desktop(), "");
    play("expect widget name_edit width=6 keyboard=false hide_keyboard_on_destroy=false");
}

TEST_F(ui_utils_test, tarvbucks_are_spent_only_with_enough_of_them_and_the_players_consent)
{
    // Collects y for consent and n for refusal in the order of the callbacks, so a wrong, missing
    // or double call shows in the text.
    std::string answers;
    const auto offer = [&](amount cost) {
        show_buy_for_tarvbucks_dialog(
            cost, [&] { answers += 'y'; }, [&] { answers += 'n'; });
    };
    play("set gold 5");
    // The price may equal the gold at hand. With the warning not yet switched on, consent is taken
    // for granted and the callback runs at once.
    offer(5);
    EXPECT_EQ(answers, "y");

    framework().settings_controller().gold_warning_enabled = true;
    offer(5);
    play("tap cancel_button");
    offer(5);
    play("tap ok_button");
    // 6 is more than the 5 at hand: another window opens and neither callback runs, so answers
    // stays at "yny".
    offer(6);
    play("expect widget not_enough_bucks_dlg/currency caption=gold");
    EXPECT_EQ(answers, "yny");
    // The dialog itself takes nothing. Spending the gold is left to the consent callback, which
    // here only writes a letter.
    EXPECT_EQ(game().gold, 5);
}

TEST_F(ui_utils_test, both_currencies_share_the_not_enough_window)
{
    play("set gold 5\n set coins 20");
    // Exactly enough is enough, and then no window may open.
    EXPECT_TRUE(check_enough_money(20, "coins"));
    play("expect not window");
    EXPECT_FALSE(check_enough_money(20, "gold"));
    // The window names the full price of 20, not the 15 that are lacking.
    play("expect widget not_enough_gold_dlg/price caption=20");
}

TEST_F(ui_utils_test, message_boxes)
{
    play("set level 1");
    show_message_box("Hello");
    // The box is already open, so opening it again by name is refused.
    EXPECT_FALSE(open_dialog(ui_message_box::name));
    // From here on the back button must leave the box open; tapping btn1 still closes it. btn2 is
    // hidden because it was given no text.
    set_dont_close_dialog_by_back_button(ui_message_box::name);
    play(R"(
        back
        expect widget dlg_title caption=Hello
        expect widget btn1 caption=Ok
        expect hidden btn2
        tap btn1
        expect not window)");

    int agreed = 0;
    // The tag takes the place of the usual window name, which is why the taps go to
    // "question/...". btn2 has no callback, so tapping it just closes the box.
    const ui_message_box_params question{.btn2_text = "No", .btn1_callback = [&] { ++agreed; }, .tag = "question"};
    show_message_box_ext(question);
    play("tap question/btn2");
    show_message_box_ext(question);
    play("tap question/btn1\n expect not window");
    EXPECT_EQ(agreed, 1);
}

TEST_F(ui_utils_test, the_connection_box_returns_until_the_connection_does)
{
    // Counts calls of the callback, not taps. The first tap comes while the device is offline: it
    // is written to the statistics and the box returns, but the callback must wait. The second tap
    // finds the connection, although it is on the close button, and so the count ends at 1.
    int retries = 0;
    play("device offline\n set level 1");
    show_need_internet_message_box("harbour", false, [&] { ++retries; });
    play(R"(
        tap visible_in_tutorial/ok_button
        expect trace statistic stage=harbour action=pressed_retry
        expect not trace statistic
        device online
        tap visible_in_tutorial/dialog.close_button
        expect trace statistic action=pressed_retry
        expect then trace statistic action=connection_appeared
        expect not window)");
    EXPECT_EQ(retries, 1);
}

TEST_F(ui_utils_test, hints_stand_over_their_widget)
{
    play(R"(
        type test_plank {"type_id": 950, "product_name": "Sawmill"}
        set level 1)");
    const widget button = desktop().create_child(rectangle{400, 200, 100, 40}).set_tag("speed_up").set_is_pulse(true);

    show_popup(button, find_info("test_plank"));
    // Without a type there is nothing to show, and the popup that is already there has to stay.
    show_popup(button, nullptr);
    show_confirm(desktop(), "speed_up");
    // The popup stands on the top edge of the button, 200 + 40 = 240, and the tooltip begins at
    // half its height, 200 + 20 = 220.
    play(R"(
        expect widget object_popup x=330 y=240
        expect text test_plank object_popup
        expect text Sawmill object_popup
        expect widget tooltip caption=SpeedUpConfirm x=250 y=220
        wait 3s)");
    // The button was created pulsing, and this call has to end that.
    off_confirm(button);
    play("expect widget speed_up is_pulse=false");

    tutorial().add_quests(json_value::parse(R"({"990": {"event": "a:y"}})")->view());
    tutorial().start_tutorial_quest(990, true, true);
    // During a tutorial quest the hint is held back. The earlier tooltip has to be gone by now, or
    // it would be found here.
    show_confirm(desktop(), "speed_up");
    EXPECT_FALSE(is_on_desktop("tooltip"));
}

TEST_F(ui_utils_test, a_shop_picture_flies_to_the_corner_of_its_widget)
{
    play(R"(
        type test_plank {"type_id": 950, "shop_image_path": "plank_picture"}
        set level 1)");
    const object_info* plank = find_info("test_plank");
    desktop().create_child(rectangle{400, 200, 100, 40}).set_tag("basket");

    // A missing widget or type is answered with false and no picture.
    EXPECT_FALSE(play_pick_anim_for_widget("no_such_button", {}, plank));
    EXPECT_FALSE(play_pick_anim_for_widget("basket", {}, nullptr));
    EXPECT_TRUE(play_pick_anim_for_widget("basket", {}, plank));
    wait(300);
    // The picture starts at 0 and heads for x = 400, so after about half of its flight it is near
    // 200. The tolerance leaves room for where the frames fall.
    EXPECT_NEAR(at("plank_picture").transform().translate.x, 200, 15);
    wait(340);
    EXPECT_FALSE(is_on_desktop("plank_picture"));

    // y grows upward, so the top edge is the far one.
    play_pick_anim_for_widget("basket", {400, 240}, plank);
    wait(300);
    // Start and goal are the same point here, the corner at (400, 200 + 40), so the picture must
    // not move during its flight.
    EXPECT_EQ(at("plank_picture").transform().translate, vector2(400, 240));
}

TEST_F(ui_utils_test, tooltips_stack_and_vanish)
{
    play("device tablet\n set level 1");
    // The second entry has no picture. Both tooltips begin 120 left of the given point, and the
    // second stands 36 higher so that they do not cover each other.
    drop_custom_tooltips({{"+5", "coin"}, {"+1"}}, {500, 100});
    const widget first = at("tooltip[0]");
    const widget second = at("tooltip[1]");
    EXPECT_EQ(vector2(first.rect()), vector2(380, 100));
    EXPECT_EQ(vector2(second.rect()), vector2(380, 136));
    // The "_ipad" ending comes from the tablet set above; the caller passes plain "coin".
    EXPECT_EQ(first.child("icon").image_name(), "coin_ipad");
    // The icon follows the end of the centred caption, so its place depends on the text: the
    // middle at 120 plus half the caption's width.
    EXPECT_EQ(first.child("icon").rect().x, 120 + first.child("label").width_of_caption() / 2);
    EXPECT_EQ(second.child("icon").rect().x, 210);

    wait(1480);
    // Close to the end of their time the tooltips have risen by 90, and 80 ms later both must be
    // gone.
    EXPECT_EQ(first.transform().translate, vector2(0, 90));
    wait(80);
    EXPECT_FALSE(first || second);
}

TEST_F(ui_utils_test, the_clan_tooltip_keeps_within_its_border_and_reports_when_it_drifts)
{
    play("set level 1");
    bool is_drifting = false;
    neighborhood_utils::show_tooltip(
        "A rather long line of text", {300, 50}, {}, {.border_right = 100, .on_complete = [&] { is_drifting = true; }});
    const widget tooltip = at("city_tooltip");
    EXPECT_TRUE(tooltip.visible());
    EXPECT_EQ(tooltip.rect().x, 40);
    EXPECT_EQ(tooltip.rect().width, 100);
    // Measured on one line within the 1024 of its text box, though cut to the border: its starting label's width
    // does not wrap it.
    EXPECT_EQ(tooltip.rect().height, 24);

    wait(420);
    // on_complete tells that the tooltip has come to rest and begins to drift, not that it has
    // vanished: it runs between 420 and 500 ms, while the widget still exists.
    EXPECT_FALSE(is_drifting);
    wait(80);
    EXPECT_TRUE(is_drifting && tooltip);
    wait(2000);
    EXPECT_FALSE(tooltip);
}

TEST_F(ui_utils_test, a_picture_flies_to_a_button_that_is_lifted_meanwhile)
{
    play("set level 1");
    const widget button = desktop().child(hud_tags::coins);
    const widget home = button.get_parent();
    const rectangle place = button.screen_rect();
    lifted_widgets lifts;
    int arrivals = 0;
    // Each flight gets the same lifts, so a second one meets the button as the first has left it.
    const auto fly_to = [&](std::string_view tag) {
        play_custom_pick_animation_to_desktop_icon({9, 9}, "test_coin", tag, &lifts, [&] { ++arrivals; });
    };

    // An unknown tag starts no flight and must not report an arrival either; the count of 1 below
    // covers both calls.
    fly_to("no_such_button");
    fly_to(hud_tags::coins);
    // The newest child of the desktop comes last, so this is the picture that has just started.
    const widget picture = desktop().children().back();
    EXPECT_EQ(picture.texture_name(), "test_coin");
    // Lifting hangs the button under the desktop, but it must not shift on the screen.
    EXPECT_EQ(button.screen_rect(), place);
    wait(640);
    EXPECT_FALSE(picture);
    EXPECT_EQ(arrivals, 1);

    // The second flight comes one step into the first lift and has to prolong it: with 2.5 stepped
    // since the first flight, the button is still on the desktop.
    lifts.step(1);
    fly_to(hud_tags::coins);
    lifts.step(1.5);
    EXPECT_TRUE(button.get_parent() == desktop());
    lifted_widgets other_windows_lifts;
    // The button already hangs on the desktop when it is lifted for the second time. Its true home
    // must be remembered all the same, or putting it back would leave it there.
    other_windows_lifts.lift(button);
    lifts.put_all_back();
    other_windows_lifts.put_all_back();
    EXPECT_TRUE(button.get_parent() == home);
    EXPECT_EQ(button.screen_rect(), place);
    // Lets the second flight end while lifts and arrivals, which it refers to, still exist.
    wait(640);
}

} // namespace
} // namespace city::ui_utils
