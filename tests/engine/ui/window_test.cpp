/*
 * Opens "probe" dialogs, drives them by taps, the back button and direct calls, and compares the
 * hooks that ran, in order, with an expected string. The hooks and noted callbacks add words to
 * one log; calls() returns the words joined by spaces and starts the log afresh, so each check
 * covers what happened since the one before. A window from open() has its init words already out
 * of the log, while show_dialog leaves them in. Work put off to the next turn runs in jump(0), so
 * a check after it also catches a late or repeated hook.
 */
#include "engine/ui/ui_test.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/platform/device.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/layouts.h"
#include "engine/ui/widget_look.h"
#include "engine/ui/window.h"

namespace city {
namespace {

using window_test = ui_test;

TEST_F(window_test, one_that_ends_in_its_init_gets_no_further_hooks)
{
    // The second close() and the later end_dialog() and do_modal() find a window that has already
    // ended: "end" is logged once and post_init not at all. The handle is still good for such
    // calls, and tests false.
    const window opened = show_dialog("probe", probe_params{[](dialog& self) {
        self.close();
        self.close();
        self.child("button").set_caption("too late");
    }});
    opened.end_dialog();
    opened.do_modal();

    EXPECT_FALSE(opened);
    EXPECT_EQ(calls(), "arg init end");
}

TEST_F(window_test, one_that_is_ending_gets_no_further_hooks)
{
    // Activating a tab and asking to close would normally log the tab's name and "veto". Neither
    // appears, as the window is already ending when its end hook makes these calls.
    const window opened = open({.during_end = [](dialog& self) {
        self.host().add_tab("late", "late");
        self.host().activate_tab(0).request_close();
    }});
    opened.end_dialog();
    EXPECT_FALSE(opened);
    EXPECT_EQ(calls(), "end");
}

TEST_F(window_test, its_init_hooks_see_the_parameters_and_are_over_when_do_modal_returns)
{
    show_dialog("probe", probe_params{.is_locking = true});
    EXPECT_EQ(calls(), "arg(locking) init arg(locking) post_init");
}

TEST_F(window_test, it_starts_only_once_and_one_that_was_never_shown_gets_no_end)
{
    // open() has already started its dialog, so starting it twice more logs nothing. The second
    // dialog is created but not started, and ending it therefore runs no end hook.
    open().do_modal().do_non_modal();
    create_dialog("probe").end_dialog();
    EXPECT_EQ(calls(), "");
}

TEST_F(window_test, only_the_player_is_asked_and_the_last_hook_runs_once_on_every_path)
{
    struct ending {
        std::function<void(const window&)> end;
        std::string hooks;
    };
    // Endings that come from the player, the close button and the back button, log "veto" first;
    // those made by code go straight to "end".
    const ending endings[] = {
        {[this](const window& w) { tap(w.child("dialog.close_button")); }, "veto end"},
        {[](const window&) { framework().windows().press_back(); }, "veto end"},
        {[](const window& w) { w.end_dialog(); }, "end"},
        {[this](const window& w) { w.delay_destroy_dialog(), tap(w.child("button")); }, "end"},
        {[](const window&) { framework().windows().close_all_modals(); }, "end"},
        {[](const window& w) { w.set_parent(desktop().create_child()).get_parent().destroy(); }, "end"},
    };
    for (const auto& [end, hooks] : endings) {
        const window opened = open();
        end(opened);
        jump(0);
        EXPECT_FALSE(opened);
        EXPECT_EQ(calls(), hooks);
    }
}

TEST_F(window_test, a_veto_keeps_the_window_but_not_against_close_all_modals)
{
    const window stubborn = open({.may_close = false});
    // This one is not modal, so close_all_modals() passes it by, and the test has to end it
    // itself.
    const window beside = create_dialog("probe").do_non_modal();
    framework().windows().press_back();
    EXPECT_TRUE(stubborn);

    framework().windows().close_all_modals();
    EXPECT_FALSE(stubborn);
    EXPECT_TRUE(beside);
    beside.end_dialog();
}

TEST_F(window_test, a_lock_holds_while_the_dialog_says_so_and_does_not_come_back)
{
    const window opened = open({.is_locking = true});
    // A reference into the live dialog object, so that the test can change the answer while the
    // window is open.
    bool& is_locking = opened.scripting_object<probe_dlg>()->is_locking;
    opened.lock_interface();
    tap(opened.child("button"));
    framework().windows().press_back();
    EXPECT_EQ(calls(), "");

    // One turn with the flag down is enough to drop the lock. Raising the flag again does not
    // restore it; that would take another lock_interface().
    is_locking = false;
    jump(0);
    is_locking = true;
    tap(opened.child("button"));
    EXPECT_EQ(calls(), "action release");
}

TEST_F(window_test, a_guarded_callback_falls_silent_with_its_window)
{
    const window opened = open();
    const callback answer = opened.scripting_object<dialog>()->guard(note("answer"));
    answer();
    opened.end_dialog();
    // Called before the next turn, this shows that the guard goes silent at end_dialog() itself
    // and not when the turn clears up.
    answer();
    jump(0);
    answer();
    EXPECT_EQ(calls(), "answer end");
}

TEST_F(window_test, a_touch_goes_to_the_button_or_to_on_touch_and_then_to_handle_touch)
{
    const window opened = open();
    const widget button = opened.child("button").set_unactive_action(note("unactive"));

    tap(button);
    EXPECT_EQ(calls(), "action release");
    tap(opened);
    EXPECT_EQ(calls(), "touch(200, 150) release");
    tap(button.set_active(false));
    EXPECT_EQ(calls(), "unactive release");
    // A disabled or hidden button lets the tap through to the dialog's own touch hook, at the
    // button's centre, whereas an inactive one takes it and runs its unactive action.
    tap(button.set_active(true).set_disabled(true));
    EXPECT_EQ(calls(), "touch(50, 30) release");
    tap(button.set_disabled(false).hide());
    EXPECT_EQ(calls(), "touch(50, 30) release");

    framework().windows().touch({center_of(button.show().screen_rect()), touch_action_press});
    framework().windows().touch({center_of(opened.screen_rect()), touch_action_release});
    EXPECT_EQ(calls(), "release") << "a finger that slides off presses nothing";
}

TEST_F(window_test, a_widget_that_holds_the_capture_alone_hears_every_touch)
{
    const window opened = open();
    const widget button = opened.child("button");
    framework().windows().set_capture(opened);
    tap(button);
    EXPECT_EQ(calls(), "release") << "the button under the capture is not pressed";
    framework().windows().release_capture(opened);
    tap(button);
    EXPECT_EQ(calls(), "action release");
}

TEST_F(window_test, what_is_covered_takes_no_tap)
{
    // Both widgets fill the same rectangle, and the later child lies in front until raise() brings
    // the first one forward.
    const widget behind = desktop().create_child(rectangle{200, 200, 50, 50}).set_action(note("behind"));
    desktop().create_child(behind.rect()).set_action(note("front"));
    tap(behind);
    tap(behind.raise());
    EXPECT_EQ(calls(), "front behind");

    const window modal = open();
    EXPECT_EQ(framework().windows().hit_test(center_of(behind.rect())), modal);
}

TEST_F(window_test, a_layouts_own_frame_widget_wins_and_the_info_button_closes_nothing)
{
    // The init hook builds its own widget under the frame's caption tag; setting the theme flags
    // afterwards must not put another in its place.
    const window opened =
        open({[](dialog& self) { build(self.view(), R"({"tag": "dialog_title_caption", "caption": "own"})"); }});
    opened.set_theme_flags(theme_flag_close | theme_flag_info);
    EXPECT_EQ(opened.child("dialog_title_caption").caption(), "own");

    tap(opened.child("info_button"));
    jump(0);
    EXPECT_TRUE(opened);
}

TEST_F(window_test, a_hidden_tab_keeps_its_index)
{
    const window opened = open();
    for (const char* page : {"first", "second", "third"})
        opened.add_tab(page, page);
    // Index 7 is past the last tab, so the call changes nothing and "first" is logged once. Hiding
    // tab 1 does not renumber the third, which remains 2.
    opened.set_tab_visible(1, false).activate_tab(0).activate_tab(7);
    EXPECT_EQ(calls(), "first");

    tap(opened.child("tab_third"));
    EXPECT_EQ(calls(), "third release");
    EXPECT_EQ(opened.active_tab(), 2);
}

TEST_F(window_test, its_tabs_are_drawn_by_their_buttons_in_their_styles)
{
    const window opened = open();
    opened.add_tab("Rewards", "rewards", 2);
    opened.add_tab("Top", "top");
    opened.set_tab_tag(0, "rewards_tab").set_tab_visible(1, false).activate_tab(0);

    std::optional<window_look> look;
    // Depth 0 is the window itself; its look lists the hidden tab too, so positions there match
    // the tab indexes.
    for_each_shown(opened, [&](const shown_widget& shown) {
        if (shown.depth == 0)
            look = shown.state<window_look>();
    });
    ASSERT_TRUE(look);
    ASSERT_EQ(look->tabs.size(), 2);
    EXPECT_EQ(look->tabs[0].button, opened.child("rewards_tab"));
    EXPECT_EQ(look->tabs[0].style, 2);
    EXPECT_EQ(look->tabs[1].button, opened.tab_button(1));
    EXPECT_EQ(look->tabs[1].style, 0);
    EXPECT_EQ(look->active_tab, 0);
}

TEST_F(window_test, it_is_found_by_its_current_tag_and_type)
{
    const window opened = open();
    opened.set_tag("renamed");
    const window_system& windows = framework().windows();

    EXPECT_FALSE(windows.find_window("probe"));
    EXPECT_EQ(windows.find_window("renamed"), opened);
    EXPECT_NE(windows.find_module<probe_dlg>("renamed"), nullptr);
    EXPECT_EQ(windows.find_module<listener>("renamed"), nullptr);
}

TEST_F(window_test, notifications_come_at_once_or_next_turn_and_only_to_the_living)
{
    notification_center& center = framework().notify_center();
    const window opened = open();
    // The subscriber logs the event's value, or "absent" without one, and the window logs the
    // event's name. The subscriber is heard first, hence "absent now" and "7 later".
    lifetime subscriber;
    center.subscribe(
        subscriber, [this](const notification& event) { m_calls.push_back(event.value.as_text().value_or("absent")); });

    center.fire_event({"test", "later"}, call_async, 7);
    center.fire_event({"test", "now"}, call_sync);
    EXPECT_EQ(calls(), "absent now");
    jump(0);
    EXPECT_EQ(calls(), "7 later");

    // Queued while both can hear it, but delivered after both have ended, so nobody logs it.
    center.fire_event({"test", "too_late"}, call_async);
    subscriber.end();
    opened.end_dialog();
    jump(0);
    EXPECT_EQ(calls(), "end");
}

TEST_F(window_test, subscriptions_whose_owners_have_ended_go_without_waiting_for_a_notification)
{
    // Windows opened and closed, with no notification between, and beside every seventh one that stays open: those
    // still open are told, in the order in which they subscribed.
    constexpr int closed_windows = 1'000;
    std::vector<std::weak_ptr<int>> held_by_handlers;
    // A deque grows at its end without moving the lifetimes already in it.
    std::deque<lifetime> open_windows;
    std::string subscribed;
    for (int window = 0; window < closed_windows; ++window) {
        // The handler takes over this pointer, so the weak one expires when the notification
        // centre drops the handler. That makes dropped subscriptions countable without firing
        // anything.
        auto captured = std::make_shared<int>();
        held_by_handlers.push_back(captured);
        const lifetime closed;
        framework().notify_center().subscribe(closed, [captured = std::move(captured)](const notification&) {});
        if (window % 7 == 0) {
            framework().notify_center().subscribe(open_windows.emplace_back(),
                [this, window](const notification&) { m_calls.push_back(to_text(window)); });
            subscribed += (subscribed.empty() ? "" : " ") + to_text(window);
        }
    }
    // Fewer than 500 of the 1,000 ended handlers may still be held: clearing up may lag, but not
    // until the next notification.
    EXPECT_LT(
        std::ranges::count_if(held_by_handlers, [](const auto& each) { return !each.expired(); }), closed_windows / 2);
    framework().notify_center().fire_event({"test", "now"}, call_sync);
    EXPECT_EQ(calls(), subscribed);
}

TEST_F(window_test, mistakes_are_faults_that_the_window_survives)
{
    // Each step makes a different mistake, and each must leave a fault of its own, so an early one
    // may not cut the init short.
    const window opened = open({[](dialog& self) {
        self.child("absent_label");
        self.load_content("no_such_layout");
        build(self.view(),
            R"({"action": "loose_action", "children": [{"type": "lumo_table", "delegate": "loose_delegate"}]})");
        fail("broken init");
    }});
    jump(0);

    EXPECT_TRUE(opened);
    for (const char* fault : {"absent_label", "no_such_layout", "loose_action", "loose_delegate", "broken init"})
        EXPECT_TRUE(take_fault(fault)) << fault;
}

TEST_F(window_test, the_desktop_is_the_devices_screen_in_layout_units_as_soon_as_the_device_tells_it)
{
    rectangle heard;
    lifetime listener;
    // The desktop is read inside the handler, to show that it already has its new size when
    // subscribers are told.
    m_engine.notify_center().subscribe(listener, [&](const notification& event) {
        if (event.is(events::device_info_changed))
            heard = desktop().rect();
    });
    device_info& device = m_engine.device();
    device.screen_size_cx = 2048;
    device.screen_size_cy = 1536;
    // With hdpi a layout unit is two pixels: 2048 by 1536 becomes 1024 by 768. No event is fired
    // before this check.
    device.hdpi = true;
    EXPECT_EQ(desktop().rect(), (rectangle{0, 0, 1024, 768}));

    device.screen_size_cx = 1280;
    device.screen_size_cy = 800;
    device.hdpi = false;
    m_engine.notify_center().fire_event(events::device_info_changed, call_sync);
    EXPECT_EQ(heard, (rectangle{0, 0, 1280, 800}));
}

TEST_F(window_test, the_keyboard_stands_a_third_of_the_desktop_high_until_the_device_tells_its_height)
{
    device_info& device = m_engine.device();
    // Here the scale sets the units: 1536 / 1.5 is 1024 high, a third of which is about 341.3. A
    // height told by the device then replaces that estimate as it is.
    device.scale = 1.5;
    device.screen_size_cx = 2048;
    device.screen_size_cy = 1536;
    const widget field = m_engine.json_ui_manager().create_from_string(
        R"({"type": "lumo_edit", "tag": "name"})", "", m_engine.windows().desktop());
    keyboard().show_for(field);
    EXPECT_DOUBLE_EQ(keyboard().get_keyboard_height(), 1024.0 / 3);
    keyboard().set_height(300);
    EXPECT_DOUBLE_EQ(keyboard().get_keyboard_height(), 300);
    keyboard().hide_keyboard();
}

} // namespace
} // namespace city
