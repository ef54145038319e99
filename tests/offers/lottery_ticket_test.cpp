/*
 * Tests the lottery ticket from the points of a scratch stroke up to its window. The game tests
 * load a ticket state, and the manager acts on it: a server_version ahead of current_version makes
 * it send a start, while equal versions with a finish_time_left resume a running ticket. From
 * there the tests follow the remaining time, the refusal of a start, the showing of the window and
 * the scratching that opens the shop button.
 */
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/offers/lottery_ticket.h"
#include "harness/game_test.h"
#include "offers/lottery/lottery_ticket.h"

namespace city::offers {
namespace {

// The members go between the braces of the $text object, so the caller passes them without braces
// of their own.
std::string ticket_state(std::string_view members)
{
    return fmt::format(R"(state {{"country": {{"lottery_ticket": {{"$text": {{{}}}}}}}}})", members);
}

TEST(lottery_strokes, a_stroke_walks_its_longer_side_and_the_nine_strokes_make_their_counts)
{
    // The stroke spans 17 by 22, so it takes 22 steps down and has 23 points with both ends. Each
    // step moves x by 17/22, rounded: 24.77 gives 25, 25.55 gives 26 and 26.32 gives 26.
    const std::vector<vector2> first = scratch_line_points({24, 66}, {41, 88});
    ASSERT_EQ(first.size(), 23U);
    EXPECT_EQ(std::vector<vector2>(first.begin(), first.begin() + 4),
        (std::vector<vector2>{{24, 66}, {25, 67}, {26, 68}, {26, 69}}));
    EXPECT_EQ(first.back(), (vector2{41, 88}));
    EXPECT_EQ(scratch_line_points({68, 88}, {34, 41}).back(), (vector2{34, 41}));

    for (const auto& [is_tablet, total] : {std::pair{false, 476U}, std::pair{true, 702U}}) {
        std::size_t points = 0;
        for (const auto& [from, to] : scratch_strokes(is_tablet))
            points += scratch_line_points(from, to).size();
        EXPECT_EQ(points, total) << is_tablet;
    }
}

class lottery_ticket : public game_test {
protected:
    lottery_ticket_manager& manager() { return *find_lottery_ticket_manager(); }
    void advance(millis time) { m_engine.clock().advance(time); }
};

TEST_F(lottery_ticket, the_bonus_is_rounded_to_the_nearest_percent)
{
    struct bonus_case {
        std::string_view bonus;
        std::string_view shown;
    };
    // 0.125 is 12.5 percent, and the half rounds up to 13; 12.4 goes down to 12.
    const bonus_case cases[] = {{"0.125", "Bonus 13%"}, {"0.124", "Bonus 12%"}, {"0", "Bonus 0%"}};
    for (const bonus_case& each : cases) {
        play(ticket_state(fmt::format(R"("server_version": 1, "current_version": 1, "finish_time_left": 600, )"
                                      R"("bonus": {})",
            each.bonus)));
        create_lottery_ticket_dlg(false).do_modal();
        settle();
        EXPECT_EQ(at("bonus_label").caption(), each.shown) << each.bonus;
        play("back\ntry back");
    }
}

TEST_F(lottery_ticket, a_start_runs_for_the_shorter_time_only_when_it_is_shorter_than_the_duration)
{
    struct time_case {
        std::int64_t use_time_left;
        std::int64_t finish_time_left;
    };
    // The shift of 60 is added to the shorter of the two times. A use_time_left of 0 sets no
    // limit, so it gives 3660 and not 60, and 5000 is cut to the duration of 3600.
    const time_case cases[] = {{0, 3600 + 60}, {1800, 1800 + 60}, {3600, 3600 + 60}, {5000, 3600 + 60}};
    for (int version = 2; const time_case& each : cases) {
        // current_version stays one behind, which makes each round a new ticket to start.
        play(ticket_state(fmt::format(R"("server_version": {}, "current_version": {}, "duration": 3600, )"
                                      R"("shift_time_sec": 60, "use_time_left": {})",
            version, version - 1, each.use_time_left)));
        ++version;
        EXPECT_EQ(manager().get_time_sv_info().finish_time_left, each.finish_time_left) << each.use_time_left;
        EXPECT_TRUE(manager().already_started());
    }
    play(ticket_state(R"("server_version": 9, "current_version": 9, "finish_time_left": 100)"));
    expect_refused("scriptable start_lottery_ticket_action", "lottery_ticket_action is not available for start");
}

TEST_F(lottery_ticket, a_start_that_the_server_refuses_is_taken_back)
{
    // The refusal is set up before the state, since loading the state is what sends the start.
    play("server refuse start_lottery_ticket_action");
    play(ticket_state(R"("server_version": 2, "current_version": 1, "duration": 3600)"));
    play("expect sent start_lottery_ticket_action");
    settle();
    EXPECT_FALSE(manager().already_started());
    EXPECT_TRUE(manager().is_available_for_start());
}

TEST_F(lottery_ticket, a_start_behind_a_refused_command_counts_from_when_it_first_ran)
{
    // The first start is refused, so the ticket waits to be started by hand.
    play("server refuse start_lottery_ticket_action");
    play(ticket_state(R"("server_version": 2, "current_version": 1, "duration": 3600)"));
    settle();
    play("server refuse sell_barn after 2s\nschedule sell_barn klass=copper_coil quantity=1");
    play("schedule scriptable start_lottery_ticket_action");
    // The refusal of sell_barn comes after 2 s, half a second before the check. A count begun only
    // then would have used up 500 ms, not 2500.
    play("wait 2500ms");
    ASSERT_EQ(traced("server refused sell_barn").size(), 1U);
    EXPECT_TRUE(manager().already_started());
    EXPECT_EQ(manager().remaining_time(), 3600 * ms_per_second - 2500);
}

TEST_F(lottery_ticket, the_window_comes_back_only_after_more_than_a_day_of_its_time_left)
{
    play(ticket_state(R"("server_version": 1, "current_version": 1, "finish_time_left": 300000)"));
    play("expect window lottery_ticket_dlg\ntap shop_button\nback\nexpect not window");
    play("expect preference lottery_ticket action_dlg_shown_time 300000");
    // Exactly a day has passed, from 300000 to 213600, which is not yet more than a day.
    advance(86400 * ms_per_second);
    play("set coins 1\nexpect not window");
    // A tenth of a second past the day counts.
    advance(100);
    play("set coins 2\nexpect window lottery_ticket_dlg\ntap shop_button\nback");
    play("expect preference lottery_ticket action_dlg_shown_time 213599.9");
    // The day now counts from the second showing at 213599.9, not from the first.
    advance(86400 * ms_per_second);
    play("set coins 3\nexpect not window");
    advance(50);
    play("set coins 4\nexpect window lottery_ticket_dlg");
}

TEST_F(lottery_ticket, scratching_by_hand_opens_the_shop_button_and_the_end_of_the_action_closes_without_the_shop)
{
    play(ticket_state(R"("server_version": 2, "current_version": 1, "duration": 5)"));
    play("expect window lottery_ticket_dlg\nexpect widget scratch_widget cleaned=false");
    // A finger across one row leaves it unscratched; three rows clean it.
    const rectangle area = at("scratch_widget").screen_rect();
    // The finger goes down at 36, moves in steps of 10 and lifts at 186, with y measured from the
    // widget's top.
    const auto stroke = [&](double y) {
        std::string lines = fmt::format("press {},{}\n", area.x + 36, area.y + y);
        for (double x = 36; x <= 186; x += 10)
            lines += fmt::format("move {},{}\n", area.x + x, area.y + y);
        play(lines + fmt::format("release {},{}", area.x + 186, area.y + y));
    };
    stroke(30);
    play("expect widget scratch_widget cleaned=false\nexpect widget shop_button active=false");
    stroke(60);
    stroke(90);
    play("expect widget scratch_widget cleaned=true\nexpect widget shop_button active=true");
    // The 5 seconds of the duration are over by then, so the ticket ends while its window is open.
    wait(5500);
    play("expect closed lottery_ticket_dlg\nexpect not window");
}

class lottery_ticket_on_tablets : public game_test {
protected:
    lottery_ticket_on_tablets() : game_test("device tablet") {}
};

TEST_F(lottery_ticket_on_tablets, a_later_showing_opens_the_tablets_ticket_scratched_by_its_strokes)
{
    play(ticket_state(R"("server_version": 1, "current_version": 1, "finish_time_left": 600, "bonus": 0.2)"));
    play("expect window lottery_ticket_dlg\nwait 1s");
    // 702 is the tablet's point count from the strokes test, so the window has scratched the whole
    // ticket itself.
    play("expect widget scratch_widget ticket_image=lottery_ticket_up_ipad scratched=702 cleaned=true pass_touch=true");
    play("back\nexpect window ruby_buy_dlg");
}

} // namespace
} // namespace city::offers
