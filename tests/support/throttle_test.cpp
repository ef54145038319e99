/*
 * Feeds fixed ticks to the timers and compares the ticks they let through, so no test waits for
 * real time.
 */
#include "support/throttle.h"

#include <gtest/gtest.h>

namespace city {
namespace {

template <class Timer>
std::vector<millis> due_ticks(Timer timer)
{
    // The calls must run in this order, since the answer to one tick depends on the ticks before
    // it.
    std::vector<millis> due;
    for (const millis tick : {0, 1000, 1001, 4500, 4501, 4502, 4503, 5400, 5500})
        if (timer.is_due(tick))
            due.push_back(tick);
    return due;
}

TEST(throttle, a_counter_catches_up_after_a_pause_and_a_throttle_does_not)
{
    // The counter arms at 0 and then moves its mark by 1000 for each due tick: 4500, 4501 and 4502
    // work off the marks 2000, 3000 and 4000. The throttle restarts from the tick it let through,
    // so 4500 is followed by 5500.
    EXPECT_EQ(due_ticks(tick_counter()), (std::vector<millis>{1001, 4500, 4501, 4502, 5400}));
    EXPECT_EQ(due_ticks(tick_throttle()), (std::vector<millis>{0, 1000, 4500, 5500}));
}

TEST(throttle, a_second_gate_lets_each_later_whole_second_through_once)
{
    second_gate gate;
    std::vector<millis> through;
    // 2500 lies in second 2, but second 3 has already passed, so it is held back.
    for (const millis tick : {999, 1000, 1999, 3500, 2500, 3999, 4000})
        if (gate.is_new_second(tick))
            through.push_back(tick);
    EXPECT_EQ(through, (std::vector<millis>{1000, 3500, 4000}));
}

TEST(throttle, a_countdown_loses_a_second_at_each_due_tick_and_shows_no_time_below_zero)
{
    second_countdown countdown;
    countdown.start(2500);
    std::vector<millis> left;
    for (const millis tick : {0, 1000, 1001, 2002, 2500, 3003})
        if (countdown.step(tick))
            left.push_back(countdown.left());
    // The first step only arms the countdown. left() runs on to -500, while seconds_left() stops
    // at zero.
    EXPECT_EQ(left, (std::vector<millis>{1500, 500, -500}));
    EXPECT_EQ(countdown.seconds_left(), 0);

    countdown.start(1500);
    EXPECT_FALSE(countdown.step(9000)) << "a new start arms the counter again";
    EXPECT_EQ(countdown.seconds_left(), 1.5);
}

TEST(throttle, a_countdown_counted_again_keeps_the_rhythm_of_its_first_step)
{
    // Counted at double speed from tick 100, then counted again as if it had run at normal speed all along: the
    // next step comes a whole second after the last one of that rhythm, not half a second after the last taken.
    second_countdown countdown;
    countdown.start(10'000, 2);
    EXPECT_FALSE(countdown.step(100));
    EXPECT_TRUE(countdown.step(601));
    EXPECT_TRUE(countdown.step(1101));
    EXPECT_TRUE(countdown.step(1601));
    EXPECT_TRUE(countdown.step(2101));
    // Two normal steps from tick 100 put the mark at 2100, so the next step is due after 3100.
    countdown.restep(8'000, 1, 2);
    EXPECT_FALSE(countdown.step(2601)) << "the double speed's next step is gone";
    EXPECT_FALSE(countdown.step(3099));
    EXPECT_TRUE(countdown.step(3101));
    EXPECT_EQ(countdown.left(), 7'000);
    EXPECT_FALSE(countdown.step(4099));
    EXPECT_TRUE(countdown.step(4101));

    countdown.start(5'000);
    countdown.restep(4'000, 1, 1);
    EXPECT_FALSE(countdown.step(9000)) << "a countdown that has not stepped yet starts its rhythm at its first step";
    EXPECT_TRUE(countdown.step(10'001));
    EXPECT_EQ(countdown.left(), 3'000);
}

} // namespace
} // namespace city
