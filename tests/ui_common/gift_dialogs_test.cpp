/*
 * Drives gift and award windows through a prize share, a callback, uneven reward lists and a large
 * award list. The short cases compare what the window shows or calls; the last one measures how
 * closing time grows with the number of awards.
 */
#include "engine/awards/awards.h"
#include "engine/platform/networks.h"
#include "engine/ui/dialog.h"
#include "harness/game_test.h"
#include "harness/growth.h"

namespace city {
namespace {

using gift_dialogs_test = game_test;

TEST_F(gift_dialogs_test, a_prize_is_shared_once_however_often_the_button_is_pressed)
{
    framework().networks().is_available_share_requests = true;
    // Both taps come before the checks. The first expectation accounts for one request, and the
    // second fails if the other tap sent one too.
    play(R"(setting post_to_wall_enabled true
        open show_sale_prize type=lucky_windmill sale=spring_fair
        expect text Share
        tap tell_btn
        tap tell_btn
        expect trace request share_spring_fair_lucky_windmill
        expect not trace request)");
}

TEST_F(gift_dialogs_test, both_buttons_of_the_next_gift_window_tell_the_opener)
{
    // Counted across both windows: one tap in each makes two calls.
    int calls = 0;
    for (const auto* button : {"ok_button", "close_button"}) {
        const window shown =
            show_dialog(next_gift_time_dlg_name, next_gift_time_dlg_params{.update_callback = [&] { ++calls; }});
        tap(shown.child(button));
        EXPECT_FALSE(shown);
    }
    EXPECT_EQ(calls, 2);
}

TEST_F(gift_dialogs_test, lists_of_different_lengths_are_not_overrun)
{
    // Three names against two amounts make two cells, so the shorter list decides here.
    show_dialog(city_gratz_name, city_gratz_params{{"coins", "gold", "exp"}, {"1", "2"}});
    play("expect widget spinboard cell_count=2");
    // Here the second reward has no amount; its cell exists, with an empty count.
    show_dialog(city_day_name, city_day_params{std::vector<std::string>{"coins", "gold"}, std::vector<amount>{1}});
    play("expect widget spinboard/1/count_label caption=\"\"");
}

TEST_F(gift_dialogs_test, closing_a_window_of_many_awards_costs_in_proportion_to_them)
{
    const double growth = growth_per_item(4'000, [&](int count) {
        awards_controller controller;
        for (int i = 0; i < count; ++i)
            controller.awards_to_show_final.push_back({i % 2 ? "coins" : "fieldstone", i + 1});
        const window shown = show_dialog(city_awards_dlg_name, awards_window_params{std::move(controller)});
        settle();
        // Just the closing request is timed, not the filling or opening of the window.
        const double seconds = seconds_of([&] { shown.request_close(); });
        // The flight must end and the window go before the next size is measured.
        play("expect flight\nwait 2s\nexpect not window");
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

} // namespace
} // namespace city
