#include "support/throttle.h"

#include <gtest/gtest.h>

namespace city {
namespace {

template <class Timer>
std::vector<millis> due_ticks(Timer timer)
{
    std::vector<millis> due;
    for (const millis tick : {0, 1000, 1001, 4500, 4501, 4502, 4503, 5400, 5500})
        if (timer.is_due(tick))
            due.push_back(tick);
    return due;
}

TEST(throttle, a_counter_catches_up_after_a_pause_and_a_throttle_does_not)
{
    EXPECT_EQ(due_ticks(tick_counter()), (std::vector<millis>{1001, 4500, 4501, 4502, 5400}));
    EXPECT_EQ(due_ticks(tick_throttle()), (std::vector<millis>{0, 1000, 4500, 5500}));
}

TEST(throttle, a_second_gate_lets_each_later_whole_second_through_once)
{
    second_gate gate;
    std::vector<millis> through;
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
    EXPECT_EQ(left, (std::vector<millis>{1500, 500, -500}));
    EXPECT_EQ(countdown.seconds_left(), 0);

    countdown.start(1500);
    EXPECT_FALSE(countdown.step(9000)) << "a new start arms the counter again";
    EXPECT_EQ(countdown.seconds_left(), 1.5);
}

} // namespace
} // namespace city
