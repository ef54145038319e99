/*
 * Drives the confirm dialog through the game's real windows: a test shows it with parameters,
 * settles, taps a button, then checks what the callback did and whether the window can still be
 * found. Texts, button type and action come from the parameters, and an empty caption falls back
 * to the layout's.
 */
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/records/neighborhood_dialogs.h"

namespace city::neighborhood {
namespace {

using confirmation = game_test;

TEST_F(confirmation, given_texts_replace_the_layouts_and_each_button_runs_its_action_then_closes)
{
    int confirmed = 0;
    show_dialog(ui_neighborhood_confirm_dlg,
        ui_neighborhood_confirm_params{neighborhood_confirm_params{.caption = "",
            .text = "Exclude Mira?",
            .ok_button_text = "Kick",
            .ok_button_type = city_theme_button_type::red,
            .ok_callback = [&] { ++confirmed; }}});
    settle();
    EXPECT_EQ(at("dialog_caption").caption(), "Confirm") << "an empty caption keeps the layout's";
    EXPECT_EQ(at("dialog_text").caption(), "Exclude Mira?");
    EXPECT_EQ(at("cancel_button_label").caption(), "Cancel");
    EXPECT_EQ(at("confirm_button").button_type(), city_theme_button_type::red);
    tap(at("confirm_button"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_confirm_dlg));

    // The counter carries on from the first dialog, so a value of 1 after this one means that
    // cancel did not run the callback, although one was given.
    show_dialog(ui_neighborhood_confirm_dlg,
        ui_neighborhood_confirm_params{neighborhood_confirm_params{.ok_callback = [&] { ++confirmed; }}});
    settle();
    tap(at("cancel_button"));
    EXPECT_EQ(confirmed, 1) << "cancel just closes";
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_confirm_dlg));
}

TEST_F(confirmation, an_action_that_closes_the_window_itself_is_harmless)
{
    bool ran = false;
    show_dialog(
        ui_neighborhood_confirm_dlg, ui_neighborhood_confirm_params{neighborhood_confirm_params{.ok_callback = [&] {
            // The flag is set after the window has ended, so it shows that the callback still runs
            // to its end, and the dialog's own close must then cope with a window already gone.
            framework().windows().find_window(ui_neighborhood_confirm_dlg).end_dialog();
            ran = true;
        }}});
    settle();
    tap(at("confirm_button"));
    EXPECT_TRUE(ran);
}

TEST_F(confirmation, without_parameters_it_logs_and_ends_at_once)
{
    show_dialog(ui_neighborhood_confirm_dlg, ui_neighborhood_confirm_params{});
    settle();
    EXPECT_TRUE(logged("[neighborhood] [ui_neighborhood_confirm_dlg] m_params is nil"));
    EXPECT_FALSE(framework().windows().find_window(ui_neighborhood_confirm_dlg));
}

} // namespace
} // namespace city::neighborhood
